// The bitmaps a loaded gauge's module holds.
#pragma once

#include <optional>

namespace sim {

struct Gauge;

struct BitmapSize {
    int width;
    int height;
};

// The size of the gauge's background: the bitmap of its root element.
std::optional<BitmapSize> gauge_bitmap_size(const Gauge& gauge);

}  // namespace sim
