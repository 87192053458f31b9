// The live cockpit behind `panelsim serve`: a host running a panel at 18
// cycles a second with the systems model answering its key events, its windows drawn on request, and a log of what the
// modules did, all behind one lock so the web server's threads can drive it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sim/host/host.h"
#include "sim/flight/flight.h"
#include "sim/flight/flight_stepper.h"
#include "sim/render/panel_config.h"
#include "sim/render/render.h"
#include "sim/flight/token_file.h"
#include "sim/render/window_cache.h"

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
};

// A request that cannot be done now: presses already waiting for the
// button, or a seek running. The server answers 409 with the reason.
struct Busy : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One drawn window as PNG bytes, named by a hash of its pixels.
struct WindowFrame {
    std::string etag;
    std::shared_ptr<const std::string> png;
};

// What the live feed hands a client: everything logged after its cursor.
struct Update {
    std::string json;  // empty when nothing moved while waiting
    std::uint64_t cursor = 0;
    std::uint64_t version = 0;
};

class Cockpit {
public:
    static constexpr std::size_t LOG_LENGTH = 1000;  // entries of each log kept for late readers
    static constexpr int MAX_HOLD_CYCLES = 18 * 3600;
    static constexpr int MAX_STEP_CYCLES = 18 * 60;
    // A seek runs at most this many cycles at a time before it lets the
    // other requests and the clock at the host.
    static constexpr int SEEK_CYCLES_AT_A_TIME = 64;
    // The longest flight played, so that a seek replays at most this much.
    static constexpr int MAX_FLIGHT_HOURS = 12;

    // Loads and starts the panel's gauges and runs the first two cycles, so
    // every window has been drawn once. Throws PanelConfigError,
    // ModuleError, TokenFileError or FlightError for bad input.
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
    std::optional<std::filesystem::path> sound_file(const std::string& name) const;

    // Bitmap surfaces the window pictures keep: as many after a restart of
    // the panel as before it.
    std::size_t bitmap_surfaces() const;
    // Window pictures encoded as PNG so far.
    std::uint64_t encodings() const;

private:
    // A window's picture in one lighting, kept and redrawn where gauges
    // changed, with the latest frame encoded from it.
    struct KeptWindow {
        explicit KeptWindow(const PanelWindow& window) : picture(window) {}
        WindowPicture picture;
        std::uint64_t drawn = 0;   // draws that changed its pixels
        std::uint64_t framed = 0;  // the draw `frame` shows
        WindowFrame frame;
        // The encoding under way, which requests for the same draw share.
        std::uint64_t encoding_draw = 0;
        std::shared_future<WindowFrame> encoding;
    };

    const PanelWindow& window_numbered(int number) const;
    void run_cycle_locked();
    // Entries in log order, kept in two rings so that named variables that
    // change every cycle do not push key events and sounds out.
    struct Ring {
        std::deque<std::pair<std::uint64_t, std::string>> entries;
        std::uint64_t dropped = 0;  // the newest position dropped
    };
    void log(std::string entry_json, bool named = false);
    void log_event(const Event& event);
    // Entries after the cursor, oldest first: at most the newest `most` of
    // each ring.
    std::string entries_after(std::uint64_t cursor, std::size_t most = LOG_LENGTH) const;
    std::string status_fields() const;
    std::string state_locked() const;
    void clock_loop();
    const Flight& flight_or_refuse() const;
    void refuse_while_seeking() const;
    // Loads and starts the panel's gauges (unloading any loaded), writes the
    // token file's settings and runs the first two cycles, so every window
    // has been drawn once; the flight, if any, stands at its start. When
    // that fails, the cockpit has no panel and refuses every request.
    void start_panel_locked();
    void load_panel_locked();
    Host& host() const;
    void restart_flight_locked();
    void apply_flight_cycle();

    CockpitOptions options_;
    PanelConfig config_;
    std::map<std::string, std::filesystem::path> sounds_;
    TokenFile settings_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Renderer renderer_;
    std::map<std::pair<int, bool>, KeptWindow> windows_;  // by window number and panel lights
    std::uint64_t encodings_ = 0;
    Ring log_, named_log_;
    std::uint64_t next_seq_ = 1;
    std::uint64_t version_ = 0;  // moves on every cycle and every change
    const char* token_writer_ = "systems";  // who the token changes logged now come from
    std::set<std::uint32_t> written_tokens_;  // set from outside, listed with those read
    bool paused_ = false;
    bool clock_stop_ = false;
    bool waking_ = false;
    std::condition_variable clock_wake_;
    std::thread clock_;
    std::optional<Flight> flight_;
    std::unique_ptr<FlightStepper> stepper_;
    int flight_cycle_ = 0;  // flight cycles applied; 0 before the first
    bool flight_playing_ = false;
    bool flight_seeking_ = false;  // run cycles advance the flight even when it is paused; others wait
    std::string start_failure_;  // why host_ is missing
    // Last, so it goes first: the gauges' last events still reach the log.
    std::unique_ptr<Host> host_;
};

}  // namespace sim::web
