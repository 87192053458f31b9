// The NAV and COM faceplate: the radio's legend written downwards at the
// left, the frequency window above, behind the frequency text, and the two
// tuning knobs below, each centred between its down and up halves: MHz on
// the left, kHz on the right.
#pragma once

#include "radios/radio_faceplate_art.h"
#include "radios/radio_head_layout.h"

namespace radio_art {

inline constexpr Rect frequency_window{radio_frequency_position.x - 7, radio_frequency_position.y - 5, 82, 34};
inline constexpr Point left_knob{58, 121};
inline constexpr Point right_knob{131, 119};
inline constexpr double knob_radius = 24;

// Down to the left of a knob, up to its right, as the knob's halves tune.
inline void tuning_arrows(Canvas& c, Point centre, double radius)
{
    const ArrowShape small{.shaft_width = 1.4, .head_width = 6, .head_length = 4};
    const double left = centre.x - radius - 7, right = centre.x + radius + 7;
    arrow(c, {left, centre.y - 6}, {left, centre.y + 6}, small, colours::marking_white);
    arrow(c, {right, centre.y + 6}, {right, centre.y - 6}, small, colours::marking_white);
}

inline void radio_head(Canvas& c, std::string_view name)
{
    faceplate(c);
    legend_downwards(c, name, 18, 40, 22);
    window(c, frequency_window);
    for (Point centre : {left_knob, right_knob}) {
        pointer_knob(c, centre, knob_radius, -30);
        tuning_arrows(c, centre, knob_radius);
    }
    legend(c, "MHz", Point{left_knob.x, 160}, {.face = Face::sans_bold, .size = 8});
    legend(c, "kHz", Point{right_knob.x, 160}, {.face = Face::sans_bold, .size = 8});
}

}  // namespace radio_art

// A member's table: its faceplate, drawn by `draw` with the member's name.
inline std::vector<art::BitmapArt> radio_head_artwork(const BitmapLayout& faceplate, void (*draw)(art::Canvas&))
{
    return {art::bitmap_art(faceplate, draw)};
}
