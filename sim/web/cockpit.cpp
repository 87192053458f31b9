/*
 * Runs one panel's host behind a single mutex shared by the web server's threads, the clock thread
 * and a running seek. Construction reads and checks the panel config, then start_panel_locked
 * builds a Host, routes its events into the log, writes the token file's settings and runs two
 * cycles. If that start fails, host_ stays empty and host() throws for every request that needs
 * it. Each change ends in changed_locked, which moves version_ on and wakes readers blocked in
 * updates_after; they then get the status plus the log entries after their cursor. Requests check
 * all their input before touching the host.
 */
#include "sim/web/cockpit.h"

#include "sim/record/event_json.h"
#include "sim/render/panel.h"
#include "sim/render/window_cache.h"
#include "sim/web/gauge_spots.h"
#include "sim/web/request_json.h"

namespace sim::web {

namespace {

// Passed to entries_after as the cap when the full state is built, so a state document never
// carries more than this many log entries.
constexpr std::size_t EVENTS_IN_STATE = 200;

// Rejects bad window sizes and a panel over the pixel budget before any Host exists, so a bad
// config fails construction without loading gauges.
PanelConfig read_checked_config(const std::filesystem::path& file)
{
    PanelConfig config = read_panel_config(file);
    for (const PanelWindow& window : config.windows)
        check_window_size(window, config.file);
    check_panel_pixels(config);
    return config;
}

}  // namespace

// The initializers read options_ after it has been moved in; this works only because options_ is
// declared before every member that uses it.
Cockpit::Cockpit(CockpitOptions options)
    : options_(std::move(options)),
      config_(read_checked_config(options_.config)),
      sounds_(options_.sounds_dir),
      playback_(options_.flight, token_writer_),
      frames_(options_.picture_budget)
{
    // The settings must be in place before start_panel_locked, which writes them into the new
    // host.
    if (options_.tokens)
        settings_ = read_token_file(*options_.tokens);
    // The host's callbacks log under the assumption that mutex_ is held, so the whole start runs
    // locked even though no clock thread exists yet.
    std::lock_guard lock(mutex_);
    paused_ = options_.paused;
    start_panel_locked();
    // Playback starts playing only when a flight was given.
    playback_.play(playback_.has_flight());
}

// The clock stops first so no tick runs while the host goes away; readers are woken so waiting
// updates_after calls return. The host is then dropped under the lock, because the gauges' last
// events still reach the log.
Cockpit::~Cockpit()
{
    stop_clock();
    wake_readers();
    std::lock_guard lock(mutex_);
    host_.reset();
}

// Every request that needs the panel passes through here, so after a failed start each of them
// fails with the stored reason.
Host& Cockpit::host() const
{
    if (!host_)
        throw std::runtime_error("the panel's gauges could not be started again: " + start_failure_ +
                                 "; start panelsim serve again");
    return *host_;
}

void Cockpit::start_panel_locked()
{
    host_.reset();  // one host at a time
    frames_.forget_bitmaps();  // the old gauges' bitmaps went with them
    try {
        load_panel_locked();
    } catch (const std::exception& error) {
        // A partly built host is dropped, so host() reports start_failure_ instead of using a
        // half-loaded panel.
        host_.reset();
        start_failure_ = error.what();
        throw;
    }
}

// Subscribing comes before prepare_panel so events raised while loading are logged too. Token
// changes made while `by` lives are logged with "file" as their writer.
void Cockpit::load_panel_locked()
{
    host_ = std::make_unique<Host>(HostOptions{.gauges_dir = options_.gauges_dir, .systems = true});
    host_->subscribe([this](const Event& event) { log_event(event); },
                     EventKinds::of<KeyEventRecord, SoundRecord, NamedRecord, UnregisterRecord, TokenRecord, SystemsRecord>());
    prepare_panel(config_, *host_);
    playback_.check_presses(*host_);
    {
        const WrittenBy by(token_writer_, "file");
        for (const TokenWrite& write : settings_.tokens)
            host_->set_token(write.id, write.value);
    }
    playback_.restart(*host_);
    host_->start();
    // The first draw resets some named variables; the file's go in after it.
    run_cycle_locked();
    write_named(settings_, *host_);
    run_cycle_locked();
    playback_.attach(*host_);
}

// ---------------------------------------------------------------- clock

void Cockpit::start_clock()
{
    // CockpitClock calls the tick with mutex_ held, which is why the tick may touch the cockpit's
    // state directly.
    clock_.start([this] { clock_tick_locked(); });
}

void Cockpit::stop_clock() { clock_.stop(); }

void Cockpit::clock_tick_locked()
{
    // A seek runs its own cycles, and a paused clock runs none, so the tick does nothing in either
    // case.
    if (paused_ || playback_.seeking())
        return;
    try {
        run_cycle_locked();
    } catch (const std::exception& error) {
        // The panel cannot go on; stop the clock and say why.
        paused_ = true;
        log_.add({}, error_entry(host_ ? host_->cycle() : 0, error.what()), false);
        changed_locked();
    }
}

// Each cycle moves version_, so live-feed readers wake on every cycle even when nothing was
// logged.
void Cockpit::run_cycle_locked()
{
    host().run_cycle();
    changed_locked();
}

// Must be called with mutex_ held. The condition variable re-checks version_ under that same lock.
void Cockpit::changed_locked()
{
    ++version_;
    changed_.notify_all();
}

// Runs inside host callbacks, which happen during host calls made with mutex_ held, so it takes no
// lock of its own.
void Cockpit::log_event(const Event& event)
{
    log_.add(to_json(event), event_extras(event, token_writer_, sounds_), std::holds_alternative<NamedRecord>(event.body));
    changed_locked();
}

// ---------------------------------------------------------------- documents

Status Cockpit::status_locked() const { return {host(), paused_, log_.cursor(), playback_}; }

Json Cockpit::state_locked() const
{
    return state_view(status_locked(), written_tokens_, log_.entries_after(0, EVENTS_IN_STATE));
}

std::string Cockpit::panel_json()
{
    std::lock_guard lock(mutex_);
    return dumped(panel_view(config_, host(), sounds_));
}

std::string Cockpit::state_json()
{
    std::lock_guard lock(mutex_);
    return dumped(state_locked());
}

std::string Cockpit::status_json()
{
    std::lock_guard lock(mutex_);
    return dumped(status_view(status_locked()));
}

// State, cursor and version are taken under one lock, so a client that passes this Update to
// updates_after misses nothing between the two.
Update Cockpit::snapshot()
{
    std::lock_guard lock(mutex_);
    return {dumped(state_locked()), log_.cursor(), version_};
}

// On a timeout with no change, the empty json and the unchanged cursor and version let the client
// simply ask again. When the client's cursor has fallen out of the log, "reset" replaces the
// events. For example, with since.version 7, one cycle moves version_ to 8 and the reply carries
// the status and every entry after since.cursor.
Update Cockpit::updates_after(const Update& since, std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, wait, [&] { return version_ != since.version || waking_; });
    if (version_ == since.version)
        return {"", since.cursor, since.version};
    Json update = status_view(status_locked());
    if (log_.lost_after(since.cursor))
        update["reset"] = true;
    else
        update["events"] = log_.entries_after(since.cursor);
    return {dumped(update), log_.cursor(), version_};
}

// waking_ is set under the lock, so a waiter cannot miss it between checking the predicate and
// sleeping. It is never cleared, so every later wait returns at once.
void Cockpit::wake_readers()
{
    {
        std::lock_guard lock(mutex_);
        waking_ = true;
    }
    changed_.notify_all();
}

// ---------------------------------------------------------------- actions

const PanelWindow& Cockpit::window_numbered(int number) const
{
    for (const PanelWindow& window : config_.windows)
        if (window.number == number)
            return window;
    throw BadRequest("no window " + std::to_string(number));
}

std::string Cockpit::click(int window_number, int x, int y, int hold_cycles)
{
    std::lock_guard lock(mutex_);
    refuse_while_seeking();
    const PanelWindow& window = window_numbered(window_number);
    // Both the point and the hold are checked before the host is touched, so a bad request changes
    // nothing.
    if (x < 0 || y < 0 || x >= window.width || y >= window.height)
        throw BadRequest("the point lies outside the window's " + std::to_string(window.width) + " x " +
                         std::to_string(window.height) + " pixels");
    if (hold_cycles < 1 || hold_cycles > MAX_HOLD_CYCLES)
        throw BadRequest("hold must be 1 to " + std::to_string(MAX_HOLD_CYCLES) + " cycles");
    // The gauge drawn last is on top; the first under the point with an
    // area there takes the click.
    const std::vector<GaugeSpot> spots = spots_of(window, host());
    const GaugeSpot* target = nullptr;
    for (auto spot = spots.rbegin(); spot != spots.rend(); ++spot) {
        if (!spot->holds(x + 0.5, y + 0.5))
            continue;
        const bool has_area = hit_test(spot->gauge->header().mouse_rect, spot->gauge_pixel(x + 0.5, y + 0.5)).has_value();
        // Spots are walked from the last drawn. The topmost spot under the point is kept as a
        // fallback, but the first one found with a mouse area there replaces it and ends the
        // search. For example, with A drawn with an area under the point and then B drawn on top
        // without one, B is seen first and kept, then A replaces it. If no spot has an area, the
        // topmost gauge is reported with "area" false. Pixel centres (+0.5) are sampled.
        if (!target || has_area)
            target = &*spot;
        if (has_area)
            break;
    }
    if (!target)
        return dumped({{"gauge", nullptr}});
    const PIXPOINT point = target->gauge_pixel(x + 0.5, y + 0.5);
    const bool hit = hit_test(target->gauge->header().mouse_rect, point).has_value();
    Json reply = {{"gauge", json_text(target->gauge->name())}, {"x", point.x}, {"y", point.y}, {"area", hit}};
    if (hit) {
        // A negative return means the press queue is full; otherwise it is the number of presses
        // ahead of this one.
        const int ahead = host().press(*target->gauge, point, hold_cycles);
        if (ahead < 0)
            throw Busy(std::to_string(Mouse::MAX_WAITING) +
                       " presses already wait for the button: release it or let cycles run first");
        reply["ahead"] = ahead;
    }
    return dumped(reply);
}

// Not refused during a seek, so the button can always come up.
void Cockpit::release()
{
    std::lock_guard lock(mutex_);
    host().release();
}

void Cockpit::set_tokens(const std::vector<std::pair<std::string, double>>& writes)
{
    std::lock_guard lock(mutex_);
    refuse_while_seeking();
    std::vector<std::pair<std::uint32_t, double>> resolved;
    // Every name is resolved and checked before any write, so one bad entry leaves all tokens
    // unchanged. An id of 0 counts as unknown.
    for (const auto& [name, value] : writes) {
        const std::optional<std::uint32_t> id = TokenStore::resolve(name);
        if (!id || *id == 0)
            throw BadRequest("unknown token \"" + name + "\"");
        if (TokenStore::is_bcd(*id) && !fits_bcd(value))
            throw BadRequest("token " + name + " takes its binary-coded-decimal digits as a whole number");
        resolved.emplace_back(*id, value);
    }
    {
        const WrittenBy by(token_writer_, "api");
        for (const auto& [id, value] : resolved) {
            host().set_token(id, value);
            // Recorded so the state lists these tokens even when no gauge reads them.
            written_tokens_.insert(id);
        }
    }
    changed_locked();
}

void Cockpit::set_named(const std::vector<std::pair<std::string, double>>& writes)
{
    std::lock_guard lock(mutex_);
    refuse_while_seeking();
    for (const auto& [name, value] : writes) {
        if (!host().named().newest(name))
            throw BadRequest("no named variable \"" + name + "\"");
        // The range spans both signed and unsigned 32-bit values. A negative value is stored as
        // its two's-complement bits: -1 becomes 4294967295.
        if (value != std::trunc(value) || value < -2147483648.0 || value > 4294967295.0)
            throw BadRequest("named variable " + name + " holds a 32-bit whole number");
    }
    for (const auto& [name, value] : writes)
        host().write_named(name, value < 0 ? std::uint32_t(std::int32_t(value)) : std::uint32_t(value));
    changed_locked();
}

void Cockpit::step(int count)
{
    std::lock_guard lock(mutex_);
    refuse_while_seeking();
    // Stepping is allowed only while paused, so the cycle count asked for is the count that runs.
    if (!paused_)
        throw BadRequest("the clock is running: pause it before stepping cycles");
    if (count < 1 || count > MAX_STEP_CYCLES)
        throw BadRequest("count must be 1 to " + std::to_string(MAX_STEP_CYCLES) + " cycles");
    for (int i = 0; i < count; ++i)
        run_cycle_locked();
}

void Cockpit::set_paused(bool paused)
{
    std::lock_guard lock(mutex_);
    paused_ = paused;
    changed_locked();
}

// ---------------------------------------------------------------- flight

void Cockpit::refuse_while_seeking() const
{
    if (playback_.seeking())
        throw Busy("the flight is seeking; ask again when it is done");
}

void Cockpit::play_flight(bool play)
{
    std::lock_guard lock(mutex_);
    refuse_while_seeking();
    playback_.flight_or_refuse();
    // Playing again from the end restarts the gauges, which puts the flight back at its start.
    if (play && playback_.at_end())
        start_panel_locked();
    playback_.play(play);
    changed_locked();
}

// A backward target restarts the panel and then runs forward from the flight's start. Cycles go
// straight to the host, so version_ moves only between batches. For example, 200 cycles run as 64,
// 64, 64 and 8, with the lock released after each of the first three. The catch re-takes the lock
// if the progress callback threw while it was released, so seeking is always cleared under the
// lock.
void Cockpit::seek_flight(double seconds)
{
    std::unique_lock lock(mutex_);
    refuse_while_seeking();
    const int target = playback_.seek_target(seconds);
    if (target < playback_.cycle())
        start_panel_locked();
    playback_.set_seeking(true);
    try {
        while (playback_.cycle() < target) {
            for (int run = 0; run < SEEK_CYCLES_AT_A_TIME && playback_.cycle() < target; ++run)
                host().run_cycle();
            if (playback_.cycle() < target) {
                // The page, the API and the live feed get their turn.
                changed_locked();
                const int done = playback_.cycle();
                lock.unlock();
                if (options_.seek_progress)
                    options_.seek_progress(done, target);
                lock.lock();
            }
        }
    } catch (...) {
        if (!lock.owns_lock())
            lock.lock();
        playback_.set_seeking(false);
        throw;
    }
    playback_.set_seeking(false);
    changed_locked();
}

WindowFrame Cockpit::window_png(int number)
{
    std::unique_lock lock(mutex_);
    // The held lock goes to the frame cache together with the window and the host.
    return frames_.frame(lock, window_numbered(number), host());
}

std::uint64_t Cockpit::encodings() const
{
    std::lock_guard lock(mutex_);
    return frames_.encodings();
}

std::size_t Cockpit::bitmap_surfaces() const
{
    std::lock_guard lock(mutex_);
    return frames_.bitmap_surfaces();
}

}  // namespace sim::web
