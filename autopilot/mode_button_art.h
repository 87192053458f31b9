// Artwork of the six legend buttons of the mode control panel: a black
// square with a dark blue edge behind a push button whose white legend sits
// over a lamp bar, grey when unlit and green when lit. A member's artwork
// source is one line:
//
//     const std::vector<art::BitmapArt> module_artwork = legend_button_artwork<"HDG">(ap_heading_hold_button_bitmaps);
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "art/text.h"
#include "autopilot/mode_button_layout.h"

namespace legend_button {

using namespace art;

inline constexpr double size = legend_button_size;
inline constexpr Rect cap{4, 3, 31, 33};
inline constexpr Rect bar{9, 23, 21, 8};
inline constexpr Colour cap_face = rgb(66, 70, 76);
inline constexpr Colour bar_grey = rgb(118, 122, 126);
inline constexpr Colour bar_green = rgb(70, 235, 110);

inline void background(Canvas& c)
{
    fill(c, c.bounds(), rgb(14, 15, 18));
    const Colour blue = rgb(26, 38, 92);
    fill(c, {size - 3.0, 1, 3, size - 1.0}, blue);
    fill(c, {1, size - 3.0, size - 1.0, 3}, blue);
    fill(c, {size - 1.0, 2, 1, size - 2.0}, shade(blue, 0.7));
    fill(c, {2, size - 1.0, size - 2.0, 1}, shade(blue, 0.7));
}

inline void lamp_bar(Canvas& c, bool lit)
{
    fill_rounded(c, bar.inset(-1), 1.5, rgb(20, 21, 23));
    if (lit) {
        lamp(c, bar.inset(-1), bar_green, true, 1.5);
        return;
    }
    fill_rounded_gradient(c, bar, 1, shade(bar_grey, 1.1), shade(bar_grey, 0.8));
}

inline void button(Canvas& c, std::string_view text, bool lit)
{
    push_button(c, cap, {.face = cap_face, .corner = 2.5});
    legend(c, text, Point{cap.centre().x, 14}, {.face = Face::sans_bold, .size = text.size() > 2 ? 9.5 : 10.5});
    lamp_bar(c, lit);
}

// A legend as a template argument, so that each bitmap keeps a plain draw
// function.
template <std::size_t N>
struct Legend {
    char text[N]{};
    constexpr Legend(const char (&s)[N]) { std::copy_n(s, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <Legend text>
void unlit(Canvas& c)
{
    button(c, text.view(), false);
}

template <Legend text>
void lit(Canvas& c)
{
    button(c, text.view(), true);
}

}  // namespace legend_button

// The background and the lamp's two images.
template <legend_button::Legend text>
std::vector<art::BitmapArt> legend_button_artwork(const BackgroundAndIcon& bitmaps)
{
    using namespace legend_button;
    return background_and_icon_art(bitmaps, background, unlit<text>, lit<text>);
}
