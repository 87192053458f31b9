// What the fixture module's artwork paints, and what the host must see.
#pragma once

#include <cstdint>
#include <optional>

#include "art/geometry.h"

namespace fixture {

struct Colour {
    std::uint8_t r, g, b;
};

struct Stripe {
    int first_column;
    int columns;
    std::optional<Colour> painted;  // none: left untouched
    double alpha;
    std::optional<Colour> seen;     // none: transparent, stored as black
};

inline constexpr Stripe stripes[] = {
    {0, 2, std::nullopt, 1.0, std::nullopt},
    {2, 2, Colour{200, 100, 50}, 1.0, Colour{200, 100, 50}},
    {4, 1, Colour{3, 2, 1}, 1.0, Colour{8, 8, 8}},      // near black is lifted
    {5, 1, Colour{0, 0, 0}, 1.0, Colour{8, 8, 8}},      // painted black is visible
    {6, 1, Colour{0, 0, 12}, 1.0, Colour{0, 0, 12}},    // dark but not near black: kept
    {7, 1, Colour{9, 0, 0}, 1.0, Colour{9, 0, 0}},
    {8, 2, Colour{255, 255, 255}, 0.3, std::nullopt},   // too faint to be seen
    {10, 2, Colour{0, 255, 0}, 0.8, Colour{0, 255, 0}},
};

inline constexpr std::uint32_t stripes_8bit = 0x100;
inline constexpr std::uint32_t stripes_24bit = 0x101;
inline constexpr std::uint32_t all_black = 0x102;
inline constexpr std::uint32_t gradient = 0x1100;

inline constexpr art::Rect gradient_hole{20, 10, 12, 9};

}  // namespace fixture
