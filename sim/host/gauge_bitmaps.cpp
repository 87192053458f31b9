/*
 * Looks up the bitmap named by the root element's resource id among the module's resources and
 * reports its size, or nothing if there is no such bitmap.
 */
#include "sim/host/gauge_bitmaps.h"

#include "sim/host/gauge.h"

namespace sim {

std::optional<BitmapSize> gauge_bitmap_size(const Gauge& gauge)
{
    const ModuleBitmap* background = gauge.resources.find((std::uint32_t)gauge.tree.root()->resource_id);
    if (!background)
        return std::nullopt;
    return BitmapSize{background->width, background->height};
}

}  // namespace sim
