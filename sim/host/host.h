// Our host: loads gauge modules, drives their services cycle by cycle,
// answers their PANELS operations, and records what happened.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/records.h"
#include "sim/record/event_feed.h"
#include "sim/record/events.h"
#include "sim/host/gauge.h"
#include "sim/host/mouse.h"
#include "sim/host/named_registry.h"
#include "sim/record/sound_log.h"
#include "sim/host/token_store.h"
#include "sim/systems/systems.h"

namespace sim {

struct HostOptions {
    std::filesystem::path gauges_dir;
    bool sound_library = true;  // false: GaugeSound cannot be loaded
    bool record_calls = false;  // a CallRecord for every call
    // Keep every event in events(), for tests: grows every cycle, so never
    // in a long flight.
    bool keep_events = false;
    bool systems = false;       // answer key events with the systems model
};

// The host of this process. Modules reach it through their PANELS table,
// which carries no context, so one host exists per process at a time: a
// second one throws until the first is destroyed.
class Host final : public EventFeed {
public:
    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Loads and binds a module (fills its import table); no service yet.
    Gauge& load(const std::string& deliverable);
    // The same for a module file found elsewhere (a panel's folder\module),
    // known to the host as `name`.
    Gauge& load(const std::string& name, const std::filesystem::path& file);
    // Hands the gauge the parameter string of its panel line, through its
    // header's `parameters` field; before start(), so that the gauge sees it
    // from its first service on.
    void hand_parameter(Gauge& gauge, std::string parameter);
    const std::filesystem::path& gauges_dir() const { return options_.gauges_dir; }
    // Query, install and initialise every loaded gauge, in load order.
    void start();
    void run_cycle();
    void run_cycles(int count);
    // Kill every gauge, then unload it.
    void stop();

    // Single steps of a gauge's life, for tests that drive it by hand.
    void call_service(Gauge& gauge, SINT32 service_id);
    void query(Gauge& gauge);
    void install(Gauge& gauge);
    void initialize(Gauge& gauge);
    void update(Gauge& gauge);
    void draw(Gauge& gauge);
    void kill(Gauge& gauge);

    const TokenStore& tokens() const { return tokens_; }
    // Every token write from outside the modules comes through here: a
    // TokenRecord when the value changes. Setting token 1 (TICK18) holds
    // the tick for the next cycle, so that cycle shows the value written.
    // The host's own tick is no such write.
    void set_token(std::uint32_t id, double value);
    const NamedRegistry& named() const { return named_; }
    // An outside write to a named variable; false for an unknown name.
    bool write_named(const std::string& name, std::uint32_t value);

    // Left button down at a gauge pixel, held for hold_cycles cycles
    // starting with the next one, or once the presses before it are
    // released. Returns how many presses are ahead of it; -1 when the point
    // hits no area or Mouse::MAX_WAITING presses already wait (nothing is
    // pressed).
    int press(Gauge& gauge, PIXPOINT point, int hold_cycles);
    // The left button comes up before its hold ran out.
    void release() { mouse_.release(); }
    static std::optional<std::string> tooltip(const Gauge& gauge);

    Gauge* find(const std::string& deliverable);
    const Gauge* find(const std::string& deliverable) const;
    const std::vector<std::unique_ptr<Gauge>>& gauges() const { return gauges_; }
    int cycle() const { return cycle_; }

    // Every event so far; only with HostOptions::keep_events.
    const std::vector<Event>& events() const;
    template <typename Record>
    std::vector<Record> records() const
    {
        std::vector<Record> found;
        for (const Event& event : events())
            if (auto* record = std::get_if<Record>(&event.body))
                found.push_back(*record);
        return found;
    }

private:
    friend struct PanelsOperations;
    friend struct SoundLibraryExports;

    template <typename Routine, typename HostWork>
    void life_step(Gauge& gauge, SINT32 pre_service, const char* routine_name, bool has_routine, Routine routine,
                   HostWork host_work, std::string_view routine_args = "[]");
    void listener_joins(EventKinds kinds) override;
    void emit(EventBody body);
    bool recording_calls() const { return options_.record_calls && wants<CallRecord>(); }
    // Records a call; `args` makes its arguments as a JSON array, only
    // when calls are recorded.
    template <typename Args>
    void record_call(std::string_view op, Args args)
    {
        if (recording_calls()) [[unlikely]]
            record_call_now(op, args);
    }
    // Out of line, so that callers keep a small frame.
    template <typename Args>
    [[gnu::noinline, gnu::cold]] void record_call_now(std::string_view op, Args& args)
    {
        emit_call(op, args());
    }
    void emit_call(std::string_view op, std::string args);
    void record_call(std::string_view op)
    {
        record_call(op, [] { return std::string("[]"); });
    }
    template <typename Work>
    void enter(Gauge& gauge, Work work);
    Gauge& adopt(std::unique_ptr<Module> module);
    void update_elements(Gauge& gauge);
    void update_elements_recording_calls(Gauge& gauge);
    static const ElementTree::CallbackHook no_hook;
    // Named events for variables that changed: those of `gauge` (only its
    // own code ran), or all of them; nothing while nobody hears them.
    void poll_named(Gauge* gauge = nullptr);
    void unload(Gauge& gauge);
    Gauge* gauge_of_root(ELEMENT_HEADER* root);
    std::uintptr_t position_of(const Gauge& gauge) const;
    void handle_mouse();
    void run_systems();

    HostOptions options_;
    TokenStore tokens_;
    NamedRegistry named_;
    SoundLog sounds_;
    Mouse mouse_;
    std::vector<std::unique_ptr<Gauge>> gauges_;
    std::optional<Systems> systems_;
    std::vector<Event> events_;
    Gauge* current_ = nullptr;
    int cycle_ = 0;
    bool tick_held_ = false;  // token 1 was set from outside since the last cycle
    inline static Host* active_ = nullptr;
};

}  // namespace sim
