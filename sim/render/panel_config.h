// Panel configuration files, read the way the simulator reads them.
//
// Windows are made from [Window Titles]: Window00, Window01, ... up to
// Window63, stopping at the first missing number; each takes its keys from
// its [WindowNN] section. A window's gauges are gauge00, gauge01, ...
// stopping at the first missing number:
//
//     gaugeNN=[folder\]module!gauge, x, y[, w[, h]][, parameter]
//
// Empty fields are allowed (`221,,CP`); with only a width the height keeps
// the gauge's own shape. Section names and keys are case-insensitive;
// `//` and `;` start comments; unknown sections and keys are kept and
// ignored. What the simulator would silently drop (a numbering break, a
// section without a title, a line it cannot parse) is not loaded and
// becomes a finding with its file and line; only a file that cannot be read
// at all throws. A window that nothing sizes is listed apart and not drawn.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/base/input_error.h"
#include "sim/loader/resources.h"

namespace sim {

// A panel file that cannot be read at all, or a panel a command cannot
// use; the message names the file (and line).
struct PanelConfigError : InputError {
    using InputError::InputError;
};

// fault: the simulator would show something other than the file says.
// note: worth a look, perhaps meant.
enum class Severity { fault, note };

struct PanelFinding {
    std::filesystem::path file;
    int line = 0;
    std::string kind;  // numbering-break, untitled-window, syntax, ...
    Severity severity = Severity::fault;
    std::string message;
};
// "file:line: message"
std::string describe(const PanelFinding& finding);

struct PanelGauge {
    int number = 0;             // NN of gaugeNN
    std::string module = {};    // as the host knows it once prepared; as written before ('\' read as '/')
    std::string gauge = {};     // the gauge name the module must carry
    int x = 0, y = 0;
    std::optional<int> width = {}, height = {};  // default: the background bitmap's
    std::optional<std::string> parameter = {};   // handed to the gauge in its header
    int line = 0;
};

// A key of a section with the line it is on, as written.
struct PanelKey {
    std::string key, value;
    int line = 0;
};

// [Color]: the tints of the panel by day, at night, and of its self-lit
// parts at night.
struct PanelColors {
    std::optional<Rgb> day, night, luminous;
};

// What gives a window its size: its size_mm, else its background bitmap.
enum class SizedBy { nothing, size_mm, background };

struct PanelWindow {
    int number = 0;            // NN of WindowNN (or VcockpitNN)
    std::string title = {};    // WindowNN= of [Window Titles]
    std::string ident = {};    // MAIN_PANEL, MINIPANEL, ..., or a number; empty if none
    int width = 0, height = 0; // size_mm, in our pixels
    std::optional<Rgb> background_color = {};
    // The background bitmap (file= or file_1024=) decoded, if there is one.
    std::shared_ptr<const ModuleBitmap> background = {};
    std::vector<PanelGauge> gauges = {};  // those the simulator loads, in its order
    std::vector<PanelKey> keys = {};      // every key of the section but the gauges, first of each
    PanelColors colors = {};              // its panel's
    int line = 0;                         // of its section header (its title's without one)
    SizedBy sized_by = SizedBy::size_mm;
};

struct PanelSection {
    std::string name;
    std::vector<PanelKey> keys;
    int line = 0;
};

struct PanelConfig {
    std::filesystem::path file;
    std::vector<PanelWindow> windows = {};           // those the simulator creates, in its order
    // Those it creates too but that have no usable size (width and height
    // 0): listed, with a finding, never drawn.
    std::vector<PanelWindow> unsized_windows = {};
    std::vector<PanelWindow> virtual_cockpits = {};  // [VcockpitNN], in number order
    PanelColors colors = {};
    std::vector<PanelSection> sections = {};  // every section as written, [Views] and others included
    std::vector<PanelFinding> findings = {};
    bool prepared = false;  // its modules resolved and loaded once (prepare_panel)

    bool has_faults() const;
};

// The largest window side drawn, in pixels; a larger size_mm is refused. A
// window's picture takes 4 bytes a pixel: beyond this it would take
// gigabytes and seconds to draw.
inline constexpr int largest_window_side = 8192;

// The key naming a window's background bitmap among its section's keys:
// file_1024= for a window 1024 wide (or without file=), file= otherwise.
const PanelKey* background_key(const std::vector<PanelKey>& keys, std::optional<int> width);

// Reads a panel file (a regular file of at most PANEL_FILE's size); throws
// PanelConfigError only when it cannot be read. A window's background
// bitmap is looked for in the panel file's folder, then in panelsim's own
// panel folder; one that cannot be read is a finding.
PanelConfig read_panel_config(const std::filesystem::path& file);

// The file for a name the simulator looks up in `folder`: matched
// without regard to case, as on its file system; nullopt if none.
std::optional<std::filesystem::path> find_file_any_case(const std::filesystem::path& folder,
                                                        const std::filesystem::path& relative);

}  // namespace sim
