// The live cockpit behind `panelsim serve`: a host running a panel at 18
// cycles a second with the systems model answering its key events, its
// windows drawn on request, a flight played over it, and a log of what the
// modules did, all behind one lock so the web server's threads can drive it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sim/base/cycle.h"
#include "sim/flight/token_file.h"
#include "sim/host/host.h"
#include "sim/render/panel_config.h"
#include "sim/web/cockpit_clock.h"
#include "sim/web/cockpit_log.h"
#include "sim/web/flight_playback.h"
#include "sim/web/frame_cache.h"
#include "sim/web/picture_budget.h"
#include "sim/web/sound_files.h"

namespace sim::web {

struct CockpitOptions {
    std::filesystem::path config;
    std::filesystem::path gauges_dir;
    std::optional<std::filesystem::path> sounds_dir = {};  // the wav files the page may play
    std::optional<std::filesystem::path> tokens = {};  // a token file: tokens first, named variables after the first draw
    bool paused = false;  // start with the clock stopped
    std::optional<std::filesystem::path> flight = {};  // a recorded flight played over the panel
    // Told how far a seek has come each time it lets go of the lock between
    // its runs of cycles (flight cycles done, and aimed at).
    std::function<void(int done, int target)> seek_progress = {};
    // The memory the kept window pictures share.
    std::size_t picture_budget = PICTURE_BUDGET_BYTES;
};

// A request that cannot be done now: presses already waiting for the
// button, or a seek running. The server answers 409 with the reason.
struct Busy : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the live feed hands a client: everything logged after its cursor.
struct Update {
    std::string json;  // empty when nothing moved while waiting
    std::uint64_t cursor = 0;
    std::uint64_t version = 0;
};

class Cockpit {
public:
    static constexpr int MAX_HOLD_CYCLES = CYCLES_PER_SECOND * 3600;
    static constexpr int MAX_STEP_CYCLES = CYCLES_PER_SECOND * 60;
    // A seek runs at most this many cycles at a time before it lets the
    // other requests and the clock at the host.
    static constexpr int SEEK_CYCLES_AT_A_TIME = 64;

    // Loads and starts the panel's gauges and runs the first two cycles, so
    // every window has been drawn once. Throws PanelConfigError,
    // ModuleError, TokenFileError, FlightError or InputError (a panel
    // beyond PANEL_PIXEL_BUDGET) for bad input.
    explicit Cockpit(CockpitOptions options);
    ~Cockpit();
    Cockpit(const Cockpit&) = delete;
    Cockpit& operator=(const Cockpit&) = delete;
    // The panel as prepared: its windows and the findings made reading it.
    const PanelConfig& panel_config() const { return config_; }

    // The 18 Hz clock on a thread of its own; runs cycles while not paused.
    void start_clock();
    void stop_clock();

    // JSON documents of the API.
    std::string panel_json();
    std::string state_json();
    std::string status_json();

    // Each throws BadRequest, changing nothing, for input out of range, and
    // Busy while a seek runs (release excepted: the button may always come
    // up).
    // A click on an area waits for the presses before it ("ahead" in the
    // answer); Busy when Mouse::MAX_WAITING already wait.
    std::string click(int window, int x, int y, int hold_cycles);
    void release();
    void set_tokens(const std::vector<std::pair<std::string, double>>& writes);
    void set_named(const std::vector<std::pair<std::string, double>>& writes);
    void step(int count);
    void set_paused(bool paused);
    // The flight plays with the clock: each cycle applies the next flight
    // cycle while playing. Playing at its end starts it and the panel's
    // gauges again.
    void play_flight(bool play);
    // Moves the flight to `seconds` after its start without drawing:
    // backwards starts the panel's gauges and the flight again and runs
    // the cycles up to there, SEEK_CYCLES_AT_A_TIME at a time, letting go of
    // the lock in between; the clock stands still meanwhile.
    void seek_flight(double seconds);
    WindowFrame window_png(int window);

    // The full state with the log position and version it stands at.
    Update snapshot();
    // Waits up to `wait` for a cycle or change after `since`; the JSON holds
    // the cycle, the clock and every log entry after since.cursor (or
    // "reset":true when that fell out of the log).
    Update updates_after(const Update& since, std::chrono::milliseconds wait);
    // Wakes every waiting reader (the server is closing).
    void wake_readers();

    // A wav file to play, by its file name; only files found in the sounds
    // directory at start.
    std::optional<std::filesystem::path> sound_file(const std::string& name) const { return sounds_.find(name); }

    // Bitmap surfaces the window pictures keep: as many after a restart of
    // the panel as before it.
    std::size_t bitmap_surfaces() const;
    // Window pictures encoded as PNG so far.
    std::uint64_t encodings() const;

private:
    const PanelWindow& window_numbered(int number) const;
    void clock_tick_locked();
    void run_cycle_locked();
    // Something the page shows moved: readers of the live feed wake.
    void changed_locked();
    void log_event(const Event& event);
    Status status_locked() const;
    Json state_locked() const;
    void refuse_while_seeking() const;
    // Loads and starts the panel's gauges (unloading any loaded), writes the
    // token file's settings and runs the first two cycles, so every window
    // has been drawn once; the flight, if any, stands at its start. When
    // that fails, the cockpit has no panel and refuses every request.
    void start_panel_locked();
    void load_panel_locked();
    Host& host() const;

    CockpitOptions options_;
    PanelConfig config_;
    SoundFiles sounds_;
    TokenFile settings_;
    const char* token_writer_ = "systems";  // who the token changes logged now come from
    FlightPlayback playback_;

    // Guards everything below and, through the host's callbacks, the
    // playback.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t version_ = 0;  // moves on every cycle and every change
    bool waking_ = false;
    FrameCache frames_;
    CockpitLog log_;
    std::set<std::uint32_t> written_tokens_;  // set from outside, listed with those read
    bool paused_ = false;
    std::string start_failure_;  // why host_ is missing
    CockpitClock clock_{mutex_};
    // Last, so it goes first: the gauges' last events still reach the log.
    std::unique_ptr<Host> host_;
};

}  // namespace sim::web
