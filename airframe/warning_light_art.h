// Artwork of the warning lamps: a legend lamp filling its bitmap in a dark
// bezel. Unlit, the lens is dark and the legend shows faintly in the lamp's
// colour; lit, the lens glows in that colour and the legend stands dark on
// it.
#pragma once

#include <algorithm>
#include <string_view>

#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "art/text.h"

namespace warning_art {

using namespace art;

struct LegendLamp {
    std::string_view legend;
    Colour colour;
    double text_size;
};

inline void legend_lamp(Canvas& c, const LegendLamp& look, bool lit)
{
    const Rect body = c.bounds();
    fill_rounded(c, body, 3, colours::bezel_black);
    frame_rounded(c, body.inset(1), 2.5, 1, shade(colours::panel_grey, 0.9));
    const Rect lens = body.inset(3);
    lamp(c, lens, look.colour, lit, 2);
    const Colour ink = lit ? shade(look.colour, 0.18) : shade(look.colour, 0.55);
    legend(c, look.legend, lens.centre(), {.face = Face::sans_bold, .size = look.text_size, .colour = ink});
}

}  // namespace warning_art

// A lamp's unlit and lit pictures as plain draw functions.
template <const warning_art::LegendLamp& look>
void unlit_lamp(art::Canvas& c)
{
    warning_art::legend_lamp(c, look, false);
}

template <const warning_art::LegendLamp& look>
void lit_lamp(art::Canvas& c)
{
    warning_art::legend_lamp(c, look, true);
}
