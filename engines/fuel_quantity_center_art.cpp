// Fuel quantity, center tank: the dial marked 0 to 20, legend CENTER.
#include "engines/fuel_quantity_art.h"

namespace {

void draw_face(art::Canvas& c)
{
    fuel_quantity_face(c, {.tank = "CENTER", .full_mark = {{204, 254}, 2000}, .number_step = 200});
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    {.id = 0x2100, .width = 302, .height = 302, .depth = 8, .draw = draw_face},
    fuel_needle_art,
};
