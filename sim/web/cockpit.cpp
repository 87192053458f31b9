#include "sim/web/cockpit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>

#include "host/constants.h"
#include "sim/base/host_names.h"
#include "sim/host/gauge_bitmaps.h"
#include "sim/base/cycle.h"
#include "sim/record/event_json.h"
#include "sim/base/text.h"
#include "sim/render/panel.h"
#include "sim/flight/token_file.h"
#include "sim/web/png.h"
#include "sim/web/request_json.h"

namespace sim::web {

namespace {

constexpr std::uint32_t TICK_TOKEN = 1;
constexpr std::uint32_t PANEL_LIGHTS_TOKEN = 10;
constexpr std::size_t EVENTS_IN_STATE = 200;

std::string_view key_event_name(std::uint32_t id)
{
    for (const HostName& key : KEY_EVENT_NAMES)
        if (key.id == id)
            return key.name;
    return {};
}

std::string lower(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return text;
}

// Plain file names only: nothing a request names can climb out of the
// sounds directory.
bool plain_file_name(const std::string& name)
{
    return !name.empty() && name.front() != '.' &&
           std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

std::map<std::string, std::filesystem::path> find_sounds(const std::optional<std::filesystem::path>& directory)
{
    std::map<std::string, std::filesystem::path> sounds;
    std::error_code error;
    if (!directory || !std::filesystem::is_directory(*directory, error))
        return sounds;
    for (const auto& entry : std::filesystem::directory_iterator(*directory, error)) {
        const std::string name = lower(entry.path().filename().string());
        if (entry.is_regular_file(error) && name.ends_with(".wav") && plain_file_name(name))
            sounds[name] = entry.path();
    }
    return sounds;
}

std::string json_bool(bool value) { return value ? "true" : "false"; }

// A trace line with the log position in front: {"seq":N,"cycle":...}.
std::string with_seq(std::uint64_t seq, const std::string& line)
{
    return "{\"seq\":" + std::to_string(seq) + "," + line.substr(1);
}

struct GaugeSpot {
    const PanelGauge* placement;
    Gauge* gauge;
    BitmapSize bitmap;
    Extent extent;

    double scale_x() const { return extent.width / bitmap.width; }
    double scale_y() const { return extent.height / bitmap.height; }
    bool holds(double x, double y) const
    {
        return x >= placement->x && y >= placement->y && x < placement->x + extent.width &&
               y < placement->y + extent.height;
    }
    PIXPOINT gauge_pixel(double x, double y) const
    {
        return {SINT32(std::floor((x - placement->x) / scale_x())), SINT32(std::floor((y - placement->y) / scale_y()))};
    }
};

std::vector<GaugeSpot> spots_of(const PanelWindow& window, Host& host)
{
    std::vector<GaugeSpot> spots;
    for (const PanelGauge& placement : window.gauges) {
        Gauge* gauge = host.find(placement.module);
        const std::optional<BitmapSize> bitmap = gauge ? gauge_bitmap_size(*gauge) : std::nullopt;
        if (bitmap)
            spots.push_back({&placement, gauge, *bitmap, placed_extent(placement, *bitmap)});
    }
    return spots;
}

std::uint64_t pixel_hash(const Picture& picture)
{
    cairo_surface_t* surface = picture.surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const std::size_t size = std::size_t(cairo_image_surface_get_stride(surface)) * picture.height();
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over 64-bit words, then the tail
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
    }
    for (; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

Picture copy_of(const Picture& picture)
{
    Picture copy(picture.width(), picture.height());
    cairo_surface_flush(picture.surface());
    cairo_surface_flush(copy.surface());
    std::memcpy(cairo_image_surface_get_data(copy.surface()), cairo_image_surface_get_data(picture.surface()),
                std::size_t(cairo_image_surface_get_stride(picture.surface())) * picture.height());
    cairo_surface_mark_dirty(copy.surface());
    return copy;
}

}  // namespace

Cockpit::Cockpit(CockpitOptions options)
    : options_(std::move(options)), config_(read_panel_config(options_.config)), sounds_(find_sounds(options_.sounds_dir))
{
    for (const PanelWindow& window : config_.windows)
        check_window_size(window, config_.file);
    if (options_.flight) {
        flight_ = read_flight(*options_.flight);
        if (flight_->end() - flight_->start() > MAX_FLIGHT_HOURS * 3600.0)
            throw FlightError(options_.flight->string() + ": the flight lasts " +
                              json_number((flight_->end() - flight_->start()) / 3600) +
                              " hours; the browser cockpit plays flights of up to " +
                              std::to_string(MAX_FLIGHT_HOURS) + " hours, so that a seek replays at most that");
    }
    if (options_.tokens)
        settings_ = read_token_file(*options_.tokens);
    std::lock_guard lock(mutex_);
    paused_ = options_.paused;
    start_panel_locked();
    flight_playing_ = flight_.has_value();
}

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
    renderer_.forget_bitmaps();  // the old gauges' bitmaps went with them
    try {
        load_panel_locked();
    } catch (const std::exception& error) {
        host_.reset();
        start_failure_ = error.what();
        throw;
    }
}

void Cockpit::load_panel_locked()
{
    host_ = std::make_unique<Host>(HostOptions{.gauges_dir = options_.gauges_dir, .systems = true});
    host_->subscribe([this](const Event& event) { log_event(event); },
                     EventKinds::of<KeyEventRecord, SoundRecord, NamedRecord, UnregisterRecord, TokenRecord, SystemsRecord>());
    prepare_panel(config_, *host_);
    if (flight_)
        check_flight_presses(*flight_, *host_);
    token_writer_ = "file";
    for (const TokenWrite& write : settings_.tokens)
        host_->set_token(write.id, write.value);
    token_writer_ = "systems";
    if (flight_) {
        stepper_ = std::make_unique<FlightStepper>(*flight_, *host_);
        restart_flight_locked();
    }
    host_->start();
    // The first draw resets some named variables; the file's go in after it.
    run_cycle_locked();
    write_named(settings_, *host_);
    run_cycle_locked();
    if (flight_) {
        check_flight_named_writes(*flight_, *host_);
        host_->on_cycle_start([this] { apply_flight_cycle(); });
    }
}

Cockpit::~Cockpit()
{
    stop_clock();
    wake_readers();
    std::lock_guard lock(mutex_);
    host_.reset();
}

// ---------------------------------------------------------------- clock

void Cockpit::start_clock()
{
    std::lock_guard lock(mutex_);
    if (clock_.joinable())
        return;
    clock_stop_ = false;
    clock_ = std::thread([this] { clock_loop(); });
}

void Cockpit::stop_clock()
{
    {
        std::lock_guard lock(mutex_);
        clock_stop_ = true;
    }
    clock_wake_.notify_all();
    if (clock_.joinable())
        clock_.join();
}

void Cockpit::clock_loop()
{
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(CYCLE_SECONDS));
    auto next = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    while (!clock_stop_) {
        next += period;
        clock_wake_.wait_until(lock, next, [&] { return clock_stop_; });
        if (clock_stop_)
            break;
        const auto now = std::chrono::steady_clock::now();
        if (now - next > std::chrono::seconds(1))
            next = now;  // fell far behind (a debugger, a slow machine): no burst of cycles
        if (paused_ || flight_seeking_)
            continue;
        try {
            run_cycle_locked();
        } catch (const std::exception& error) {
            // The panel cannot go on; stop the clock and say why.
            paused_ = true;
            log("{\"cycle\":" + std::to_string(host_ ? host_->cycle() : 0) + ",\"event\":\"error\",\"text\":" +
                json_string(error.what()) + "}");
        }
    }
}

void Cockpit::run_cycle_locked()
{
    host().run_cycle();
    ++version_;
    changed_.notify_all();
}

// ---------------------------------------------------------------- log

void Cockpit::log(std::string entry_json, bool named)
{
    const std::uint64_t seq = next_seq_++;
    Ring& ring = named ? named_log_ : log_;
    ring.entries.emplace_back(seq, with_seq(seq, entry_json));
    while (ring.entries.size() > LOG_LENGTH) {
        ring.dropped = ring.entries.front().first;
        ring.entries.pop_front();
    }
    ++version_;
    changed_.notify_all();
}

void Cockpit::log_event(const Event& event)
{
    std::string line = to_json(event);
    if (const auto* key = std::get_if<KeyEventRecord>(&event.body))
        if (const std::string_view name = key_event_name(key->id); !name.empty())
            line.insert(line.size() - 1, ",\"name\":" + json_string(name));
    if (std::holds_alternative<TokenRecord>(event.body))
        line.insert(line.size() - 1, ",\"by\":" + json_string(token_writer_));
    if (const auto* sound = std::get_if<SoundRecord>(&event.body); sound && sound->path) {
        const std::string& path = *sound->path;
        const std::string file = lower(path.substr(path.find_last_of("\\/") + 1));
        if (sounds_.contains(file))
            line.insert(line.size() - 1, ",\"url\":" + json_string("/sound/" + file));
    }
    log(std::move(line), std::holds_alternative<NamedRecord>(event.body));
}

std::string Cockpit::entries_after(std::uint64_t cursor, std::size_t most) const
{
    // Both rings hold rising positions; merge what lies after the cursor.
    std::vector<const std::pair<std::uint64_t, std::string>*> found;
    for (const Ring* ring : {&log_, &named_log_}) {
        std::size_t taken = 0;
        for (auto entry = ring->entries.rbegin(); entry != ring->entries.rend() && entry->first > cursor && taken < most;
             ++entry, ++taken)
            found.push_back(&*entry);
    }
    std::ranges::sort(found, {}, [](const auto* entry) { return entry->first; });
    std::string out = "[";
    for (const auto* entry : found) {
        if (out.size() > 1)
            out += ",";
        out += entry->second;
    }
    return out + "]";
}

std::string Cockpit::status_fields() const
{
    std::string flight = "null";
    if (flight_) {
        // Past the last row only while its last presses are held.
        const double at = flight_cycle_ ? std::min(flight_->time_of_cycle(flight_cycle_), flight_->end()) : flight_->start();
        flight = "{\"file\":" + json_string(flight_->file.filename().string()) +
                 ",\"position\":" + json_number(at - flight_->start()) +
                 ",\"length\":" + json_number(flight_->end() - flight_->start()) +
                 ",\"playing\":" + json_bool(flight_playing_) + "}";
    }
    return "\"cycle\":" + std::to_string(host().cycle()) + ",\"tick\":" + json_number(host().tokens().get(TICK_TOKEN)) +
           ",\"paused\":" + json_bool(paused_) +
           ",\"night\":" + json_bool(host().tokens().get(PANEL_LIGHTS_TOKEN) != 0) +
           ",\"cursor\":" + std::to_string(next_seq_ - 1) + ",\"flight\":" + flight;
}

// ---------------------------------------------------------------- documents

std::string Cockpit::panel_json()
{
    std::lock_guard lock(mutex_);
    std::string out = "{\"cycle_seconds\":" + json_number(CYCLE_SECONDS) + ",\"windows\":[";
    for (std::size_t w = 0; w < config_.windows.size(); ++w) {
        const PanelWindow& window = config_.windows[w];
        out += w ? "," : "";
        out += "{\"number\":" + std::to_string(window.number) + ",\"title\":" + json_string(window.title) +
               ",\"width\":" + std::to_string(window.width) + ",\"height\":" + std::to_string(window.height) +
               ",\"gauges\":[";
        const std::vector<GaugeSpot> spots = spots_of(window, host());
        for (std::size_t g = 0; g < spots.size(); ++g) {
            const GaugeSpot& spot = spots[g];
            const std::optional<std::string> tooltip = Host::tooltip(*spot.gauge);
            out += g ? "," : "";
            out += "{\"gauge\":" + json_string(spot.gauge->name()) + ",\"x\":" + std::to_string(spot.placement->x) +
                   ",\"y\":" + std::to_string(spot.placement->y) + ",\"width\":" + json_number(spot.extent.width) +
                   ",\"height\":" + json_number(spot.extent.height) +
                   ",\"tooltip\":" + (tooltip ? json_string(*tooltip) : "null") + ",\"areas\":[";
            const std::vector<MouseArea> areas = mouse_areas(spot.gauge->header().mouse_rect);
            for (std::size_t a = 0; a < areas.size(); ++a) {
                const PIXBOX& box = areas[a].box;
                out += a ? "," : "";
                out += "{\"x\":" + json_number(spot.placement->x + box.x * spot.scale_x()) +
                       ",\"y\":" + json_number(spot.placement->y + box.y * spot.scale_y()) +
                       ",\"width\":" + json_number(box.size_x * spot.scale_x()) +
                       ",\"height\":" + json_number(box.size_y * spot.scale_y()) +
                       ",\"cursor\":" + std::to_string(areas[a].area->cursor) +
                       ",\"repeat\":" + json_bool(areas[a].area->mouse_flags & MOUSE_DOWN_REPEAT) + "}";
            }
            out += "]}";
        }
        out += "]}";
    }
    out += "],\"sounds\":[";
    for (auto it = sounds_.begin(); it != sounds_.end(); ++it)
        out += (it == sounds_.begin() ? "" : ",") + json_string(it->first);
    return out + "]}";
}

std::string Cockpit::state_locked() const
{
    std::string out = "{" + status_fields() + ",\"tokens\":[";
    std::set<std::uint32_t> ids = written_tokens_;
    for (std::uint32_t id : host().tokens().read_ids())
        ids.insert(id);
    bool first = true;
    for (std::uint32_t id : ids) {
        out += first ? "" : ",";
        first = false;
        out += "{\"id\":" + std::to_string(id) + ",\"name\":" + json_string(TokenStore::name_of(id)) +
               ",\"value\":" + json_number(host().tokens().get(id)) + ",\"bcd\":" + json_bool(TokenStore::is_bcd(id)) +
               "}";
    }
    out += "],\"named\":[";
    first = true;
    for (const NamedRegistration& named : host().named().all()) {
        out += first ? "" : ",";
        first = false;
        out += "{\"name\":" + json_string(named.name) + ",\"gauge\":" + json_string(named.gauge) +
               ",\"value\":" + std::to_string(*named.variable) + "}";
    }
    return out + "],\"events\":" + entries_after(0, EVENTS_IN_STATE) + "}";
}

std::string Cockpit::state_json()
{
    std::lock_guard lock(mutex_);
    return state_locked();
}

std::string Cockpit::status_json()
{
    std::lock_guard lock(mutex_);
    return "{" + status_fields() + "}";
}

Update Cockpit::snapshot()
{
    std::lock_guard lock(mutex_);
    return {state_locked(), next_seq_ - 1, version_};
}

Update Cockpit::updates_after(const Update& since, std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, wait, [&] { return version_ != since.version || waking_; });
    if (version_ == since.version)
        return {"", since.cursor, since.version};
    const bool lost = log_.dropped > since.cursor || named_log_.dropped > since.cursor;
    std::string json = "{" + status_fields();
    json += lost ? ",\"reset\":true" : ",\"events\":" + entries_after(since.cursor);
    return {json + "}", next_seq_ - 1, version_};
}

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
        if (!target || has_area)
            target = &*spot;
        if (has_area)
            break;
    }
    if (!target)
        return "{\"gauge\":null}";
    const PIXPOINT point = target->gauge_pixel(x + 0.5, y + 0.5);
    const bool hit = hit_test(target->gauge->header().mouse_rect, point).has_value();
    std::string reply = "{\"gauge\":" + json_string(target->gauge->name()) + ",\"x\":" + std::to_string(point.x) +
                        ",\"y\":" + std::to_string(point.y) + ",\"area\":" + json_bool(hit);
    if (hit) {
        const int ahead = host().press(*target->gauge, point, hold_cycles);
        if (ahead < 0)
            throw Busy(std::to_string(Mouse::MAX_WAITING) +
                       " presses already wait for the button: release it or let cycles run first");
        reply += ",\"ahead\":" + std::to_string(ahead);
    }
    return reply + "}";
}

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
    for (const auto& [name, value] : writes) {
        const std::optional<std::uint32_t> id = TokenStore::resolve(name);
        if (!id || *id == 0)
            throw BadRequest("unknown token \"" + name + "\"");
        if (TokenStore::is_bcd(*id) && !fits_bcd(value))
            throw BadRequest("token " + name + " takes its binary-coded-decimal digits as a whole number");
        resolved.emplace_back(*id, value);
    }
    token_writer_ = "api";
    for (const auto& [id, value] : resolved) {
        host().set_token(id, value);
        written_tokens_.insert(id);
    }
    token_writer_ = "systems";
    ++version_;
    changed_.notify_all();
}

void Cockpit::set_named(const std::vector<std::pair<std::string, double>>& writes)
{
    std::lock_guard lock(mutex_);
    refuse_while_seeking();
    for (const auto& [name, value] : writes) {
        if (!host().named().newest(name))
            throw BadRequest("no named variable \"" + name + "\"");
        if (value != std::trunc(value) || value < -2147483648.0 || value > 4294967295.0)
            throw BadRequest("named variable " + name + " holds a 32-bit whole number");
    }
    for (const auto& [name, value] : writes)
        host().write_named(name, value < 0 ? std::uint32_t(std::int32_t(value)) : std::uint32_t(value));
    ++version_;
    changed_.notify_all();
}

void Cockpit::step(int count)
{
    std::lock_guard lock(mutex_);
    refuse_while_seeking();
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
    ++version_;
    changed_.notify_all();
}

// ---------------------------------------------------------------- flight

const Flight& Cockpit::flight_or_refuse() const
{
    if (!flight_)
        throw BadRequest("no flight: start the cockpit with --flight FLIGHT.csv");
    return *flight_;
}

void Cockpit::refuse_while_seeking() const
{
    if (flight_seeking_)
        throw Busy("the flight is seeking; ask again when it is done");
}

void Cockpit::restart_flight_locked()
{
    token_writer_ = "flight";
    stepper_->restart();
    token_writer_ = "systems";
    flight_cycle_ = 0;
}

// At the start of each host cycle, under the lock.
void Cockpit::apply_flight_cycle()
{
    if (!(flight_playing_ || flight_seeking_) || flight_cycle_ >= stepper_->cycles())
        return;
    ++flight_cycle_;
    token_writer_ = "flight";
    stepper_->apply(flight_cycle_);
    token_writer_ = "systems";
    if (flight_cycle_ == stepper_->cycles())
        flight_playing_ = false;
}

void Cockpit::play_flight(bool play)
{
    std::lock_guard lock(mutex_);
    refuse_while_seeking();
    flight_or_refuse();
    if (play && flight_cycle_ >= stepper_->cycles())
        start_panel_locked();
    flight_playing_ = play;
    ++version_;
    changed_.notify_all();
}

void Cockpit::seek_flight(double seconds)
{
    std::unique_lock lock(mutex_);
    refuse_while_seeking();
    const Flight& flight = flight_or_refuse();
    const double length = flight.end() - flight.start();
    if (!(seconds >= 0 && seconds <= length))
        throw BadRequest("seek takes seconds from 0 to the flight's " + json_number(length));
    const int target = std::clamp(int(std::lround(seconds * 18.0)) + 1, 1, flight.cycles());
    if (target < flight_cycle_)
        start_panel_locked();
    flight_seeking_ = true;
    try {
        while (flight_cycle_ < target) {
            for (int run = 0; run < SEEK_CYCLES_AT_A_TIME && flight_cycle_ < target; ++run)
                host().run_cycle();
            if (flight_cycle_ < target) {
                // The page, the API and the live feed get their turn.
                ++version_;
                changed_.notify_all();
                lock.unlock();
                if (options_.seek_progress)
                    options_.seek_progress(flight_cycle_, target);
                lock.lock();
            }
        }
    } catch (...) {
        if (!lock.owns_lock())
            lock.lock();
        flight_seeking_ = false;
        throw;
    }
    flight_seeking_ = false;
    ++version_;
    changed_.notify_all();
}

WindowFrame Cockpit::window_png(int number)
{
    std::unique_lock lock(mutex_);
    const PanelWindow& window = window_numbered(number);
    const bool lit = lighting_of(host().tokens()).panel_lights;
    KeptWindow& kept = windows_.try_emplace({number, lit}, window).first->second;
    const Picture& picture = kept.picture.draw(host(), renderer_, {.panel_lights = lit});
    if (kept.picture.redrawn() > 0)
        ++kept.drawn;
    if (kept.frame.png && kept.framed == kept.drawn)
        return kept.frame;
    // Requests for the same draw wait for one encoding rather than each
    // copying the window and encoding it again.
    if (kept.encoding.valid() && kept.encoding_draw == kept.drawn) {
        const std::shared_future<WindowFrame> encoding = kept.encoding;
        lock.unlock();
        return encoding.get();
    }
    const std::string etag = "\"" + hex(pixel_hash(picture)) + "\"";
    if (kept.frame.png && kept.frame.etag == etag) {
        kept.framed = kept.drawn;
        return kept.frame;
    }
    // Encoded from a copy without the lock: the clock goes on meanwhile.
    const std::uint64_t drawn = kept.drawn;
    std::promise<WindowFrame> promise;
    kept.encoding = promise.get_future().share();
    kept.encoding_draw = drawn;
    const auto finish_encoding = [&] {
        if (kept.encoding_draw == drawn)
            kept.encoding = {};
    };
    try {
        const Picture copy = copy_of(picture);
        lock.unlock();
        const WindowFrame frame{etag, std::make_shared<const std::string>(png_bytes(copy))};
        lock.lock();
        if (!kept.frame.png || kept.framed < drawn) {
            kept.frame = frame;
            kept.framed = drawn;
        }
        ++encodings_;
        promise.set_value(frame);
        finish_encoding();
        return frame;
    } catch (...) {
        if (!lock.owns_lock())
            lock.lock();
        promise.set_exception(std::current_exception());
        finish_encoding();
        throw;
    }
}

std::uint64_t Cockpit::encodings() const
{
    std::lock_guard lock(mutex_);
    return encodings_;
}

std::size_t Cockpit::bitmap_surfaces() const
{
    std::lock_guard lock(mutex_);
    return renderer_.bitmap_surfaces();
}

std::optional<std::filesystem::path> Cockpit::sound_file(const std::string& name) const
{
    auto found = sounds_.find(lower(name));
    if (found == sounds_.end())
        return std::nullopt;
    return found->second;
}

}  // namespace sim::web
