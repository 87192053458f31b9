// Panel windows composed from a panel configuration: every gauge drawn at
// its place and size on a dark panel background.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/core/gauge_bitmaps.h"
#include "sim/render/panel_config.h"
#include "sim/render/render.h"

namespace sim {

class Host;

// The colour of the panel behind the gauges.
inline constexpr Pixel panel_background{30, 32, 35, 255};

struct Extent {
    double width, height;
};

// The size a gauge takes on its window: the placement's width and height,
// its width with the bitmap's shape, or the bitmap's size.
Extent placed_extent(const PanelGauge& placement, BitmapSize bitmap);

// Loads each module the panel names (once, however often it is placed)
// and checks every placement: the module exists, carries the named gauge
// and holds its background bitmap. Throws PanelConfigError naming the
// file and line.
void prepare_panel(const PanelConfig& config, Host& host);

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
