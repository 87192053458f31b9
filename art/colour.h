// Colours of the panel, as cairo takes them (0..1 per channel).
#pragma once

namespace art {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

// From 0..255 channels, as colours are usually written down.
constexpr Colour rgb(int r, int g, int b, double a = 1.0)
{
    return {r / 255.0, g / 255.0, b / 255.0, a};
}

// Same colour scaled towards black (factor < 1) or white (factor > 1).
constexpr Colour shade(Colour c, double factor)
{
    auto channel = [factor](double v) {
        double s = factor <= 1 ? v * factor : v + (1 - v) * (factor - 1);
        return s < 0 ? 0.0 : s > 1 ? 1.0 : s;
    };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

namespace colours {
inline constexpr Colour panel_grey = rgb(72, 76, 80);
inline constexpr Colour panel_dark = rgb(40, 42, 45);
inline constexpr Colour face_black = rgb(18, 19, 21);  // instrument faces, "black" fields
inline constexpr Colour button_grey = rgb(128, 132, 136);
inline constexpr Colour marking_white = rgb(240, 240, 236);
inline constexpr Colour beam_green = rgb(40, 220, 90);
inline constexpr Colour warning_orange = rgb(255, 140, 20);
inline constexpr Colour caution_amber = rgb(255, 190, 40);
inline constexpr Colour alert_red = rgb(235, 40, 30);
inline constexpr Colour info_cyan = rgb(70, 200, 235);
inline constexpr Colour bezel_black = rgb(30, 31, 33);
}  // namespace colours

}  // namespace art
