// Pixel checks on rendered pedestal gauges.
#pragma once

#include <functional>

#include "sim/render/render.h"
#include "sim/loader/resources.h"

namespace pedestal_test {

// Pixels of the picture for which `is` holds (transparent ones excluded).
inline int count_pixels(const sim::Picture& picture, const std::function<bool(sim::Pixel)>& is)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const sim::Pixel p = picture.pixel(x, y);
            count += p.a > 0 && is(p);
        }
    return count;
}

// Every visible pixel of the bitmap appears unchanged in the picture with
// the bitmap's top-left corner at `at`, as far as the picture reaches.
inline ::testing::AssertionResult drawn_at(const sim::Picture& picture, const sim::ModuleBitmap& bitmap, int at_x,
                                           int at_y)
{
    int compared = 0;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const int px = at_x + x, py = at_y + y;
            if (bitmap.transparent(x, y) || px < 0 || py < 0 || px >= picture.width() || py >= picture.height())
                continue;
            const sim::Rgb want = bitmap.pixels[std::size_t(y) * bitmap.width + x];
            const sim::Pixel got = picture.pixel(px, py);
            if (got.r != want.r || got.g != want.g || got.b != want.b)
                return ::testing::AssertionFailure() << "bitmap pixel (" << x << "," << y << ") differs at picture ("
                                                     << px << "," << py << ")";
            ++compared;
        }
    if (compared == 0)
        return ::testing::AssertionFailure() << "no pixel of the bitmap lies on the picture";
    return ::testing::AssertionSuccess();
}

}  // namespace pedestal_test
