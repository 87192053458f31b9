// Where a window's gauges lie in its pixels, drawn at their placed size:
// for the panel description and for clicks.
#pragma once

#include <vector>

#include "sim/host/gauge_bitmaps.h"
#include "sim/host/host.h"
#include "sim/render/panel.h"
#include "sim/render/panel_config.h"

namespace sim::web {

struct GaugeSpot {
    const PanelGauge* placement;
    Gauge* gauge;
    BitmapSize bitmap;
    Extent extent;

    double scale_x() const { return extent.width / bitmap.width; }
    double scale_y() const { return extent.height / bitmap.height; }
    bool holds(double x, double y) const;
    // The gauge's own pixel under a window point.
    PIXPOINT gauge_pixel(double x, double y) const;
};

// The window's gauges that are loaded and have a bitmap, in drawing order.
std::vector<GaugeSpot> spots_of(const PanelWindow& window, Host& host);

}  // namespace sim::web
