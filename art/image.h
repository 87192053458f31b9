// A drawn bitmap reduced to what the host sees: a colour per pixel, with
// exact black for transparent pixels and never black for visible ones.
#pragma once

#include <cstdint>
#include <vector>

#include "art/canvas.h"

namespace art {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb transparent_black{0, 0, 0};

// Visible colours have every channel at least this when all are below it.
inline constexpr std::uint8_t darkest_visible = 8;

constexpr Rgb lift_to_visible(Rgb c)
{
    if (c.r >= darkest_visible || c.g >= darkest_visible || c.b >= darkest_visible)
        return c;
    auto lift = [](std::uint8_t v) { return v < darkest_visible ? darkest_visible : v; };
    return {lift(c.r), lift(c.g), lift(c.b)};
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;    // row by row from the top
    std::vector<bool> visible;  // false: transparent, stored as black
};

// Applies the transparency rule to a canvas's pixels.
Image to_image(const Canvas& canvas);

}  // namespace art
