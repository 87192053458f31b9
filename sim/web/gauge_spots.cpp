/*
 * Maps window points onto gauges. spots_of pairs each placement with its loaded gauge and that
 * gauge's bitmap size, and a spot tests points against its placed extent and scales them back to
 * gauge pixels.
 */
#include "sim/web/gauge_spots.h"

#include <cmath>

namespace sim::web {

bool GaugeSpot::holds(double x, double y) const
{
    // The test is half open, so a point on the right or bottom edge falls outside the spot.
    return x >= placement->x && y >= placement->y && x < placement->x + extent.width && y < placement->y + extent.height;
}

PIXPOINT GaugeSpot::gauge_pixel(double x, double y) const
{
    // For example, a gauge placed at x 100 with scale 2 maps window x 105 to gauge pixel
    // floor(2.5) = 2.
    return {SINT32(std::floor((x - placement->x) / scale_x())), SINT32(std::floor((y - placement->y) / scale_y()))};
}

std::vector<GaugeSpot> spots_of(const PanelWindow& window, Host& host)
{
    std::vector<GaugeSpot> spots;
    for (const PanelGauge& placement : window.gauges) {
        Gauge* gauge = host.find(placement.module);
        // Placements whose module is not loaded, or whose gauge has no bitmap, are left out of the
        // spots.
        const std::optional<BitmapSize> bitmap = gauge ? gauge_bitmap_size(*gauge) : std::nullopt;
        if (bitmap)
            spots.push_back({&placement, gauge, *bitmap, placed_extent(placement, *bitmap)});
    }
    return spots;
}

}  // namespace sim::web
