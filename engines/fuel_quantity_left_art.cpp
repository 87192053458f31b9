// Fuel quantity, left tank: the dial marked 0 to 10, legend LEFT.
#include "engines/fuel_quantity_art.h"

namespace {

void draw_face(art::Canvas& c)
{
    fuel_quantity_face(c, {.tank = "LEFT", .full_mark = {{204, 252}, 1000}, .number_step = 100});
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    {.id = 0x2000, .width = 302, .height = 302, .depth = 8, .draw = draw_face},
    fuel_needle_art,
};
