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
#include "sim/core/events.h"
#include "sim/core/gauge.h"
#include "sim/core/mouse.h"
#include "sim/core/named_registry.h"
#include "sim/core/sound_log.h"
#include "sim/core/token_store.h"
#include "sim/systems/systems.h"

namespace sim {

struct HostOptions {
    std::filesystem::path gauges_dir;
    bool sound_library = true;  // false: GaugeSound cannot be loaded
    bool record_calls = false;  // keep a CallRecord for every call
    bool systems = false;       // answer key events with the systems model
};

// The host of this process. Modules reach it through their PANELS table,
// which carries no context, so one host exists per process at a time: a
// second one throws until the first is destroyed.
class Host {
public:
    // One cycle is 1/18 s of simulated time.
    static constexpr double CYCLE_SECONDS = 1.0 / 18.0;

    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Loads and binds a module (fills its import table); no service yet.
    Gauge& load(const std::string& deliverable);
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
    // starting with the next one.
    void press(Gauge& gauge, PIXPOINT point, int hold_cycles);
    static std::optional<std::string> tooltip(const Gauge& gauge);

    Gauge* find(const std::string& deliverable);
    const std::vector<std::unique_ptr<Gauge>>& gauges() const { return gauges_; }
    int cycle() const { return cycle_; }
    const std::vector<Event>& events() const { return events_; }
    // Receives every event as it happens (the trace writer).
    std::function<void(const Event&)> on_event;
    // Called at the start of every cycle, after the tick and before the
    // systems model, the mouse and the gauges.
    std::function<void()> before_cycle;
    // Called at the end of every cycle, after every gauge's update and draw.
    std::function<void()> after_cycle;

    template <typename Record>
    std::vector<Record> records() const
    {
        std::vector<Record> found;
        for (const Event& event : events_)
            if (auto* record = std::get_if<Record>(&event.body))
                found.push_back(*record);
        return found;
    }

private:
    friend struct PanelsOperations;
    friend struct SoundLibraryExports;

    void life_step(Gauge& gauge, SINT32 pre_service, const char* routine_name, bool has_routine,
                   const std::function<void()>& routine, const std::function<void()>& host_work,
                   const std::string& routine_args = "[]");
    void emit(EventBody body);
    void record_call(const std::string& op, const std::string& args);
    template <typename Work>
    void enter(Gauge& gauge, Work work);
    void update_elements(Gauge& gauge);
    void poll_named();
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
    std::map<std::pair<std::string, std::string>, std::uint32_t> named_last_;
    Gauge* current_ = nullptr;
    int cycle_ = 0;
    bool tick_held_ = false;  // token 1 was set from outside since the last cycle
    inline static Host* active_ = nullptr;
};

}  // namespace sim
