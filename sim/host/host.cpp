/*
 * Runs loaded gauges as a panel host would. Only one Host exists per process, and it owns the
 * gauges, token store, mouse state, sounds, named variables and optional systems model. start
 * takes each gauge through query, install and initialize. Each run_cycle advances the tick, runs
 * the hooks, the systems and any due click, then updates and draws every gauge. stop kills the
 * live gauges and unloads them all. Each life step calls the PRE service, then the gauge's routine
 * or the host's own work, then the POST service, inside enter, which marks the current gauge and
 * afterwards polls that gauge's named variables. Results go out as events, filtered by what
 * listeners want.
 */
#include "sim/host/host.h"

#include <cassert>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "host/constants.h"
#include "host/tokens.h"
#include "platform/windows_api.h"
#include "sim/base/json_text.h"
#include "sim/host/operations.h"
#include "sim/loader/system.h"
#include "sim/base/text.h"
#include "sim/base/warnings.h"

namespace sim {

namespace {

// Maps a service id to its name by position in the table; an id outside the table yields null, and
// the caller records the bare number instead.
const char* service_name(SINT32 id)
{
    static const char* const names[] = {
        "PANEL_SERVICE_PRE_QUERY",      "PANEL_SERVICE_POST_QUERY",      "PANEL_SERVICE_PRE_INSTALL",
        "PANEL_SERVICE_POST_INSTALL",   "PANEL_SERVICE_PRE_INITIALIZE",  "PANEL_SERVICE_POST_INITIALIZE",
        "PANEL_SERVICE_PRE_UPDATE",     "PANEL_SERVICE_POST_UPDATE",     "PANEL_SERVICE_PRE_GENERATE",
        "PANEL_SERVICE_POST_GENERATE",  "PANEL_SERVICE_PRE_DRAW",        "PANEL_SERVICE_POST_DRAW",
        "PANEL_SERVICE_PRE_KILL",       "PANEL_SERVICE_POST_KILL",
    };
    return id >= 0 && id < (SINT32)std::size(names) ? names[id] : nullptr;
}

}  // namespace

Host::Host(HostOptions options) : options_(std::move(options))
{
    // active_ is shared by every Host and stays set until the destructor clears it, so a second
    // Host made while one exists throws.
    if (active_)
        throw std::logic_error("only one host runs in a process at a time");
    active_ = this;

    system::connect_outside(
        sound_library_entries(),
        options_.sound_library,
        {
            // Heard only when calls are recorded: modules ask every cycle.
            .library_call = !options_.record_calls ? nullptr
                                                   : std::function<void(std::string_view, std::string_view, bool)>(
                                                         [this](std::string_view call, std::string_view argument, bool succeeded) {
                                                             record_call(call, [&] {
                                                                 return json_array({json_string(argument), succeeded ? "true" : "false"});
                                                             });
                                                         }),
            .library_unloaded = [this](std::string_view library) { record_call("library_unloaded", [&] { return json_array({json_string(library)}); }); },
            .play_sound =
                [this](std::string_view path, std::uint32_t flags) {
                    const std::string who = current_ ? current_->name() : "";
                    std::optional<std::string> cut;
                    // An empty path, or a call without SND_FILENAME, stops the current wave;
                    // otherwise the given file starts. The record carries no path when the path is
                    // empty.
                    if (path.empty() || !(flags & SND_FILENAME))
                        cut = sounds_.stop_wave(cycle_);
                    else
                        cut = sounds_.start_wave(std::string(path), cycle_);
                    emit(SoundRecord{who, "PlaySoundA", path.empty() ? std::nullopt : std::optional<std::string>(path), cut});
                },
        });
    // The tick starts at 0, so the first cycle sees 1 unless a caller writes TICK18 first.
    tokens_.set(TICK18, 0);
    if (options_.systems)
        systems_.emplace();
    if (options_.keep_events)
        subscribe([this](const Event& event) { events_.push_back(event); });
}

Host::~Host()
{
    // stop may throw from module code; the exception is swallowed so the outside connection is
    // still dropped and active_ is still cleared.
    try {
        stop();
    } catch (...) {
    }
    system::disconnect_outside();
    active_ = nullptr;
}

void Host::emit(EventBody body)
{
    // Bodies no listener wants are dropped before an Event is built.
    if (!wants(body))
        return;
    publish(Event{cycle_, std::move(body)});
}

void Host::emit_call(std::string_view op, std::string args)
{
    emit(CallRecord{current_ ? current_->name() : "", std::string(op), std::move(args)});
}

void Host::listener_joins(EventKinds kinds)
{
    // Named variables are watched only while someone hears them: a new
    // listener hears changes from the values as they stand.
    if (!wants<NamedRecord>() && kinds.has<NamedRecord>())
        for (auto& gauge : gauges_)
            for (Gauge::Published& published : gauge->published)
                published.reported = *published.variable;
}

const std::vector<Event>& Host::events() const
{
    if (!options_.keep_events)
        throw std::logic_error("the host keeps its events only with HostOptions::keep_events");
    return events_;
}

template <typename Work>
void Host::enter(Gauge& gauge, Work work)
{
    // The outer gauge is saved and restored, so a nested enter, such as a callback calling into
    // another gauge, returns current_ to the gauge that was running.
    Gauge* outer = current_;
    current_ = &gauge;
    work();
    current_ = outer;
    // The poll runs after current_ is restored and covers only this gauge, because only its code
    // ran.
    if (!gauge.published.empty())
        poll_named(&gauge);
}

Gauge& Host::load(const std::string& deliverable)
{
    return adopt(std::make_unique<Module>(options_.gauges_dir, deliverable));
}

Gauge& Host::load(const std::string& name, const std::filesystem::path& file)
{
    return adopt(std::make_unique<Module>(name, file));
}

void Host::hand_parameter(Gauge& gauge, std::string parameter)
{
    gauge.parameter = std::move(parameter);
    gauge.header().parameters = gauge.parameter.c_str();
}

Gauge& Host::adopt(std::unique_ptr<Module> module)
{
    // The first entry of elements_list is taken as the root of the tree.
    ELEMENT_HEADER* root = *module->header().elements_list;
    ModuleResources resources;
    try {
        resources = module->read_resources();
    } catch (const ResourceError& error) {
        // Callers of load only have to catch ModuleError.
        throw ModuleError(error.what());
    }
    auto gauge = std::make_unique<Gauge>(Gauge{std::move(module), ElementTree(root), std::move(resources), 0, false, {}});
    // The module's PANELS import is pointed at the host's table of operations.
    gauge->module->import_table().PANELSentry.fnptr = &panels_operations();
    // Each gauge sits behind a unique_ptr, so its address stays fixed as gauges_ grows, and the
    // returned references and current_ stay valid.
    gauges_.push_back(std::move(gauge));
    return *gauges_.back();
}

std::uintptr_t Host::position_of(const Gauge& gauge) const
{
    for (std::size_t i = 0; i < gauges_.size(); ++i)
        if (gauges_[i].get() == &gauge)
            return i;
    // A gauge that is not found gives 0, the same as the first gauge.
    return 0;
}

const Gauge* Host::find(const std::string& deliverable) const
{
    for (const auto& gauge : gauges_)
        if (gauge->name() == deliverable)
            return gauge.get();
    return nullptr;
}

Gauge* Host::find(const std::string& deliverable)
{
    return const_cast<Gauge*>(std::as_const(*this).find(deliverable));
}

Gauge* Host::gauge_of_root(ELEMENT_HEADER* root)
{
    // The current gauge is checked first, since calls from its callbacks usually name its own
    // root.
    if (current_ && current_->tree.root() == root)
        return current_;
    for (auto& gauge : gauges_)
        if (gauge->tree.root() == root)
            return gauge.get();
    return nullptr;
}

void Host::call_service(Gauge& gauge, SINT32 service_id)
{
    enter(gauge, [&] {
        record_call("service", [&] {
            const char* name = service_name(service_id);
            return json_array({name ? json_string(name) : std::to_string(service_id)});
        });
        GAUGEHDR& header = gauge.header();
        // Every service is sent with 0 as its third argument.
        header.gauge_callback(&header, service_id, 0);
    });
}

// One step of a gauge's life: the PRE service; then the gauge's header
// routine where it has one, else the host's own work on the element tree;
// then the POST service.
template <typename Routine, typename HostWork>
void Host::life_step(Gauge& gauge, SINT32 pre_service, const char* routine_name, bool has_routine, Routine routine,
                     HostWork host_work, std::string_view routine_args)
{
    call_service(gauge, pre_service);
    if (has_routine)
        enter(gauge, [&] {
            record_call(routine_name, [&] { return std::string(routine_args); });
            routine();
        });
    else
        host_work();
    // The service table places each POST directly after its PRE, so pre_service + 1 is the
    // matching POST.
    call_service(gauge, pre_service + 1);
}

void Host::query(Gauge& gauge)
{
    GAUGEHDR& header = gauge.header();
    life_step(gauge, PANEL_SERVICE_PRE_QUERY, "query_routine", header.query_routine != nullptr,
              [&] { header.query_routine(); }, [] {});
}

void Host::install(Gauge& gauge)
{
    // alive is set before install runs, so stop will kill a gauge whose install has begun.
    gauge.alive = true;
    GAUGEHDR& header = gauge.header();
    // The resource handle is an opaque number: the gauge's load position.
    void* resources = reinterpret_cast<void*>(position_of(gauge) + 1);
    life_step(gauge, PANEL_SERVICE_PRE_INSTALL, "install_routine", header.install_routine != nullptr,
              [&] { header.install_routine(resources); }, [&] { gauge.tree.install(); },
              json_array({std::to_string((std::uintptr_t)resources)}));
}

void Host::initialize(Gauge& gauge)
{
    GAUGEHDR& header = gauge.header();
    life_step(gauge, PANEL_SERVICE_PRE_INITIALIZE, "initialize_routine", header.initialize_routine != nullptr,
              [&] { header.initialize_routine(); }, [] {});
}

void Host::update(Gauge& gauge)
{
    GAUGEHDR& header = gauge.header();
    life_step(gauge, PANEL_SERVICE_PRE_UPDATE, "update_routine", header.update_routine != nullptr,
              [&] { header.update_routine(); }, [&] { update_elements(gauge); });
}

void Host::draw(Gauge& gauge)
{
    GAUGEHDR& header = gauge.header();
    life_step(gauge, PANEL_SERVICE_PRE_DRAW, "draw_routine", header.draw_routine != nullptr,
              [&] { header.draw_routine(); }, [&] { ++gauge.plots; });
}

void Host::kill(Gauge& gauge)
{
    gauge.alive = false;
    GAUGEHDR& header = gauge.header();
    life_step(gauge, PANEL_SERVICE_PRE_KILL, "kill_routine", header.kill_routine != nullptr,
              [&] { header.kill_routine(); }, [&] { gauge.tree.kill(); });
}

void Host::update_elements(Gauge& gauge)
{
    // overrun() keeps only the first overrun, so checking it before and after the update warns
    // once per tree, on the update where the overrun first appears.
    const bool clean = gauge.tree.overrun().empty();
    enter(gauge, [&] {
        if (recording_calls()) [[unlikely]]
            update_elements_recording_calls(gauge);
        else
            gauge.tree.update(tokens_, no_hook);
    });
    if (clean && !gauge.tree.overrun().empty())
        warn(gauge.name() + ": " + gauge.tree.overrun());
    if (wants<ElementRecord>())
        for (int i = 0; i < (int)gauge.tree.elements().size(); ++i)
            if (unchanged_elements_wanted() || gauge.tree.elements()[i].changed)
                emit(element_record(gauge, i));
}

// An empty hook: update and text callbacks test it before calling.
const ElementTree::CallbackHook Host::no_hook;

void Host::update_elements_recording_calls(Gauge& gauge)
{
    gauge.tree.update(tokens_, [&](int index, std::string_view axis) {
        record_call("element_callback", [&] { return json_array({std::to_string(index), json_string(axis)}); });
    });
}

// Only the entered gauge's code ran, so only its variables can have
// changed; an outside write may change any.
void Host::poll_named(Gauge* gauge)
{
    // Without a listener nothing is compared; listener_joins resets the baselines when one
    // arrives.
    if (!wants<NamedRecord>())
        return;
    // A null gauge means an outside write, which may have changed any gauge's variables.
    if (!gauge) {
        for (auto& each : gauges_)
            poll_named(each.get());
        return;
    }
    auto& all = gauge->published;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::uint32_t value = *all[i].variable;
        if (value == all[i].reported)
            continue;
        all[i].reported = value;
        // A name registered twice is one variable to its readers: one event.
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (all[j].name == all[i].name)
                all[j].reported = *all[j].variable;
        // The event carries the publishing gauge's name and the new value.
        emit(NamedRecord{gauge->name(), all[i].name, value});
    }
}

void Host::set_token(std::uint32_t id, double value)
{
    const double before = tokens_.get(id);
    tokens_.set(id, value);
    // Writing TICK18 holds the tick, so the next cycle does not advance it.
    if (id == TICK18)
        tick_held_ = true;
    // A write that leaves the value unchanged, including NaN to NaN, emits no event.
    if (!(before == value || (std::isnan(before) && std::isnan(value))))
        emit(TokenRecord{id, std::string(TokenStore::name_of(id)), value});
}

void Host::run_systems()
{
    if (!systems_)
        return;
    const std::vector<SystemsNote> notes = systems_->step([this](std::uint32_t id) { return tokens_.get(id); },
                                                          [this](std::uint32_t id, double value) { set_token(id, value); });
    for (const SystemsNote& note : notes)
        emit(SystemsRecord{note.key, note.name, note.note});
}

bool Host::write_named(const std::string& name, std::uint32_t value)
{
    const bool written = named_.write(name, value);
    // A write from outside may touch any gauge, so every gauge is polled.
    poll_named();
    return written;
}

void Host::start()
{
    // Each gauge finishes query, install and initialize before the next gauge begins.
    for (auto& gauge : gauges_) {
        query(*gauge);
        install(*gauge);
        initialize(*gauge);
    }
}

void Host::handle_mouse()
{
    std::optional<Click> click = mouse_.tick();
    if (!click)
        return;
    Gauge* gauge = find(click->gauge);
    MOUSE_FUNCTION callback = click->area->mouse_function.callback;
    if (!gauge || !callback)
        return;
    enter(*gauge, [&] {
        record_call("mouse_callback", [&] {
            return json_array({std::to_string(click->relative.x), std::to_string(click->relative.y),
                               json_string(hex(MOUSE_LEFTSINGLE))});
        });
        PIXPOINT relative = click->relative;
        callback(&relative, MOUSE_LEFTSINGLE);
    });
}

// Flattened: the gauges' services and element updates are most of the
// host's work in a cycle, and calls between them would cost as much.
[[gnu::flatten]] void Host::run_cycle()
{
    ++cycle_;
    // A held tick stays at the written value for exactly one cycle.
    if (!tick_held_)
        tokens_.set(TICK18, tokens_.get(TICK18) + 1);
    tick_held_ = false;
    run_cycle_start_hooks();
    run_systems();
    // Clicks are handled before the gauges update, so each update sees a callback's effect in the
    // same cycle.
    handle_mouse();
    for (auto& gauge : gauges_) {
        update(*gauge);
        draw(*gauge);
    }
    run_cycle_end_hooks();
}

void Host::run_cycles(int count)
{
    for (int i = 0; i < count; ++i)
        run_cycle();
}

int Host::press(Gauge& gauge, PIXPOINT point, int hold_cycles)
{
    const std::optional<MouseHit> hit = hit_test(gauge.header().mouse_rect, point);
    // Returns -1 when the point hits no mouse rectangle.
    return hit ? mouse_.press(gauge.name(), *hit, hold_cycles) : -1;
}

std::optional<std::string> Host::tooltip(const Gauge& gauge)
{
    MOUSERECT* list = gauge.header().mouse_rect;
    // Scans at most 64 rectangles and stops at the end-of-list entry; the first user rectangle
    // with tooltip text wins.
    for (int i = 0; list && i < 64 && list[i].rect_type != MOUSE_RECT_EOL; ++i)
        if (list[i].rect_type == MOUSE_RECT_USER && list[i].mouse_function.tooltip_text)
            return std::string(list[i].mouse_function.tooltip_text);
    return std::nullopt;
}

void Host::unload(Gauge& gauge)
{
    mouse_.release_gauge(gauge.name());
    // A module's variables die with it; never leave their addresses published.
    named_.forget_gauge(gauge.name());
    gauge.published.clear();
}

void Host::stop()
{
    // Only live gauges are killed, but every gauge is unloaded before the list is cleared.
    for (auto& gauge : gauges_)
        if (gauge->alive)
            kill(*gauge);
    for (auto& gauge : gauges_)
        unload(*gauge);
    gauges_.clear();
}

}  // namespace sim
