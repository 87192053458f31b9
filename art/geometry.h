// Points and rectangles in bitmap pixels (0,0 is the top-left corner of the
// top-left pixel; a pixel's centre is at +0.5).
#pragma once

namespace art {

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    constexpr Point centre() const { return {x + width / 2, y + height / 2}; }
    constexpr Rect inset(double by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
};

}  // namespace art
