// Panel windows composed from a panel configuration: every gauge drawn at
// its place and size on a dark panel background.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/host/gauge_bitmaps.h"
#include "sim/render/panel_config.h"
#include "sim/render/render.h"

namespace sim {

class Host;

// The colour of the panel behind the gauges.
inline constexpr Pixel panel_background{30, 32, 35, 255};

struct Extent {
    double width, height;
};

// The tones a panel's [Color] gives: Day the plain tone's factors, Night
// the dimmed's, Luminous the lit's, each channel value/255; a colour not
// given keeps the default factors.
Tones tones_of(const PanelColors& colors);
// `lighting` in the tones of the window's panel. Every function here that
// draws a window draws it so, whatever tones the caller's lighting has.
Lighting lit_by(const PanelWindow& window, Lighting lighting);

// The size a gauge takes on its window: the placement's width and height,
// its width with the bitmap's shape, or the bitmap's size.
Extent placed_extent(const PanelGauge& placement, BitmapSize bitmap);

// The largest side of a placed gauge that is drawn, in window pixels.
inline constexpr double largest_placed_side = 32767;

// The module file a gauge line names ([folder\]module, as .gau): in the
// panel file's folder first, then in `gauges_dir`, without regard to case.
// A name reaching outside those folders is never looked up.
std::optional<std::filesystem::path> find_module_file(const PanelConfig& config,
                                                      const std::filesystem::path& gauges_dir,
                                                      const std::string& module);
// Whether a module name reaches outside the folders the simulator looks
// in: it has a `..` part, a drive (C:), a leading separator or is an
// absolute path. A sub-folder (folder\module) stays inside.
bool module_outside(std::string_view module);
// The module-outside finding's message for such a name.
std::string module_outside_message(const std::string& module);

// Loads each module the panel names (once, however often it is placed,
// the first placement's parameter handed to it) and keeps in each window
// only the gauges the simulator would show: a module that is missing,
// outside the panel's folders or holds another gauge, a gauge without a
// background bitmap or one too large to draw become findings of the config
// and are left out. Gauges reaching past their window stay, cut off, with a
// finding. A panel prepared again must load what it loaded before: a gauge
// it would now leave out throws PanelConfigError.
void prepare_panel(PanelConfig& config, Host& host);
// "panelsim: file:line: message" on `err` for every fault of the config;
// then throws PanelConfigError if it has no window to draw.
void print_faults(const PanelConfig& config, std::ostream& err);

// Where a prepared gauge lies on its window, in whole window pixels; it
// draws nothing outside.
struct PlacedRect {
    int x, y, width, height;
};
PlacedRect placed_rect(const PanelGauge& placement, const Host& host);
// One placed gauge (or a range of its elements), scaled from its background
// bitmap's size to the placement's size, under cr's current (window)
// transform.
void draw_placed(cairo_t* cr, const PanelGauge& placement, const Host& host, Renderer& renderer, Lighting lighting,
                 ElementRange range = {});
// The panel background over cr's current clip.
void paint_panel_background(cairo_t* cr);
// What lies under a window's gauges, over cr's current clip: its background
// bitmap stretched to the window, else its background_color, else the
// panel background. The bitmap's pure black pixels are see-through: the
// view out shows there, turned with the host's attitude tokens
// (window_face.h); the bitmap darkens with the panel lights on.
void draw_window_background(cairo_t* cr, const PanelWindow& window, const Host& host, Renderer& renderer,
                            Lighting lighting);

// One window: its gauges in gaugeNN order, each scaled from its
// background bitmap's size to the placement's size.
Picture compose_window(const PanelWindow& window, Host& host, Renderer& renderer, Lighting lighting);
// The same drawn under cr's current transform, its panel background too.
void draw_window(cairo_t* cr, const PanelWindow& window, Host& host, Renderer& renderer, Lighting lighting);

// A window `width` pixels wide holding each named module's gauge twice, at
// its own size and at half size, in rows from the top left; modules without
// a background bitmap are left out. Loads the modules into `host`.
PanelWindow gallery_window(Host& host, const std::vector<std::string>& modules, int width);

// Where window `index` of the configuration goes: `out` itself for the
// first window, <stem>_NN<extension> beside it for window NN of the others.
std::filesystem::path window_picture_path(const std::filesystem::path& out, const PanelConfig& config,
                                          std::size_t index);

}  // namespace sim
