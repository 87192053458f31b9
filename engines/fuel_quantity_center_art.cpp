// Fuel quantity, center tank: the dial marked 0 to 20, legend CENTER.
#include "engines/fuel_quantity_art.h"

namespace {

void draw_face(art::Canvas& c)
{
    fuel_quantity_face(c, {.tank = "CENTER", .full_mark = center_tank.full_mark, .number_step = 200});
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(center_tank.face, draw_face),
    fuel_needle_art,
};
