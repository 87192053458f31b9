// Fuel quantity, left tank: the dial marked 0 to 10, legend LEFT.
#include "engines/fuel_quantity_art.h"

namespace {

void draw_face(art::Canvas& c)
{
    fuel_quantity_face(c, {.tank = "LEFT", .full_mark = left_tank.full_mark, .number_step = 100});
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    {.id = left_tank.face_bitmap, .width = fuel_face_size, .height = fuel_face_size, .depth = 8, .draw = draw_face},
    fuel_needle_art,
};
