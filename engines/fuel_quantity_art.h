// Artwork of the fuel quantity gauges: a round dial reading FUEL QUANTITY
// and USG X 100 over the hub and the tank's name in the gap at the bottom;
// the scale runs from 0 at the lower left over the top to the tank's full
// mark at the lower right. The needle is the same in all three. A member's
// artwork names its face:
//
//     void draw_face(art::Canvas& c) { fuel_quantity_face(c, {...}); }
#pragma once

#include <string>
#include <vector>

#include "art/artwork.h"
#include "art/text.h"
#include "engines/engine_dial_art.h"
#include "engines/fuel_quantity_layout.h"

struct FuelFace {
    const char* tank;    // CENTER, LEFT or RIGHT
    DialMark full_mark;  // the needle's table row 2
    double number_step;  // the value between numbered marks
};

inline void fuel_quantity_face(art::Canvas& c, const FuelFace& face)
{
    using namespace engine_art;
    const NeedleDial d = fuel_quantity_dial(face.full_mark);
    const Dial dial = scale_of(d);
    const double outer = scale_radius(d);
    const Point centre = point(d.centre);
    const Colour white = colours::marking_white;

    fill_rounded(c, c.bounds(), 8, colours::panel_dark);
    bezel(c, centre, outer + 6, 8);

    ticks(c, dial, {.from = 0, .to = d.full.value, .step = face.number_step / 2, .outer_radius = outer,
                    .length = 8, .width = 1.5, .colour = white});
    ticks(c, dial, {.from = 0, .to = d.full.value, .step = face.number_step, .outer_radius = outer,
                    .length = 15, .width = 3, .colour = white});
    end_marks(c, d, outer, 18, white);
    std::vector<std::pair<double, std::string>> labels;
    for (double value = 0; value <= d.full.value; value += face.number_step)
        labels.emplace_back(value, std::to_string(int(value / 100)));
    numbers(c, dial, labels, outer - 32, {.face = Face::sans_bold, .size = 19, .colour = white});

    legend(c, "FUEL QUANTITY", Point{centre.x, centre.y - 44}, {.face = Face::sans_bold, .size = 13, .colour = white});
    legend(c, "USG X 100", Point{centre.x, centre.y + 40}, {.face = Face::sans, .size = 12, .colour = white});
    legend(c, face.tank, Point{centre.x, centre.y + 106}, {.face = Face::sans_bold, .size = 17, .colour = white});
}

// The needle: its point 115 pixels right of its pivot.
inline void fuel_quantity_needle(art::Canvas& c)
{
    engine_art::needle(c, fuel_needle_pivot, {.tip = 115, .tail = 16, .half_width = 2, .hub = 9});
}

inline const art::BitmapArt fuel_needle_art = art::bitmap_art(fuel_needle, fuel_quantity_needle);
