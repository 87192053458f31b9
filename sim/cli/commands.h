// The panelsim commands, callable from tests.
#pragma once

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "sim/cli/recording.h"
#include "sim/record/events.h"

namespace sim {

struct RunOptions {
    std::filesystem::path scenario;
    std::filesystem::path gauges_dir;
    std::optional<std::filesystem::path> trace;
    bool calls = false;
    std::optional<std::filesystem::path> png_dir;  // <gauge>_<cycle>.png every png_every cycles
    int png_every = 1;
    std::optional<std::filesystem::path> panel;  // the panel the recording shows
    RecordingRequest recording;
    bool progress = false;  // "cycle N of M" on err, wiped before each printed line
};

struct RenderOptions {
    std::filesystem::path gauges_dir;
    std::vector<std::string> gauges;
    std::filesystem::path out_dir;  // <gauge>.png
    std::optional<std::filesystem::path> tokens;
};

struct PanelOptions {
    std::filesystem::path config;
    std::filesystem::path gauges_dir;
    std::filesystem::path out;  // the first window; others beside it
    std::optional<std::filesystem::path> tokens;
};

// A key event or a sound as a line of the run and fly printouts.
void print_event(std::ostream& out, const Event& event);

struct ServeOptions {
    std::filesystem::path config;
    std::filesystem::path gauges_dir;
    std::optional<std::filesystem::path> sounds = {};  // the wav files the page plays
    std::optional<std::filesystem::path> tokens = {};
    std::optional<std::filesystem::path> flight = {};  // a recorded flight to play over the panel
    std::string listen = "127.0.0.1";
    int port = 8018;
};

// Each returns its exit status: 0 done, 1 failure while flying, 2 bad input
// it names itself. Other bad input is thrown as InputError, which
// panelsim_main (or run_guarded) ends with its message and exit status 2.
int run_command(const RunOptions& options, std::ostream& out = std::cout, std::ostream& err = std::cerr);
int render_command(const RenderOptions& options, std::ostream& out = std::cout, std::ostream& err = std::cerr);
int panel_command(const PanelOptions& options, std::ostream& out = std::cout, std::ostream& err = std::cerr);
// Serves until SIGINT or SIGTERM.
int serve_command(const ServeOptions& options, std::ostream& out = std::cout, std::ostream& err = std::cerr);
// Exit status: 0 no fault, 1 a fault; a panel file that cannot be read is
// thrown as InputError (exit status 2).
int lint_command(const std::filesystem::path& panel, const std::filesystem::path& gauges_dir, bool json,
                 std::ostream& out = std::cout);
int list_command(const std::filesystem::path& gauges_dir, std::ostream& out = std::cout,
                 std::ostream& err = std::cerr);

}  // namespace sim
