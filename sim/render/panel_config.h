// Panel configuration files: the windows of a panel and the gauges placed
// in each. INI text; sections [Window00], [Window01], ... with
//
//     size_mm=1024,768                        window size (taken as pixels)
//     gauge00=radar_call_button!radar_call_button, 10, 20          bitmap size
//     gauge01=pushback_call_button!pushback_call_button, 60, 20, 38      width; height keeps the aspect
//     gauge02=panel_call_button!panel_call_button, 110, 20, 48, 48  width and height
//
// and [Window Titles] with WindowNN=title. Comments start with //
// (anywhere) or ; (at the start of a line). Other sections and other keys
// of a window (position, visible, ident, ...) are read past.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

// A problem with a panel file, with its file and line in the message.
struct PanelConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PanelGauge {
    int number = 0;      // NN of gaugeNN
    std::string module = {};  // deliverable
    std::string gauge = {};   // gauge name the module must carry
    int x = 0, y = 0;
    std::optional<int> width = {}, height = {};  // default: the background bitmap's
    int line = 0;
};

struct PanelWindow {
    int number = 0;  // NN of WindowNN
    std::string title = {};  // WindowNN= of [Window Titles], if given
    int width = 0, height = 0;
    std::vector<PanelGauge> gauges = {};  // in gaugeNN order
    int line = 0;
};

struct PanelConfig {
    std::filesystem::path file;
    std::vector<PanelWindow> windows = {};  // in WindowNN order
};

// Reads and checks a panel file; throws PanelConfigError.
PanelConfig read_panel_config(const std::filesystem::path& file);

}  // namespace sim
