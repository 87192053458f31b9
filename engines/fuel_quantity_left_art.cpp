// Fuel quantity, left tank: the dial marked 0 to 10, legend LEFT.
#include "engines/fuel_quantity_art.h"

namespace {

void draw_face(art::Canvas& c)
{
    fuel_quantity_face(c, {.tank = "LEFT", .full_mark = left_tank.full_mark, .number_step = 100});
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(left_tank.face, draw_face),
    fuel_needle_art,
};
