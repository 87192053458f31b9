// Parking brake light, 92x45: the PARK BRAKE lamp, lit white. The
// background is the same picture as the unlit lamp.
#include "airframe/warning_light_art.h"

namespace {

constexpr warning_art::LegendLamp park_brake{
    .legend = "PARK BRAKE", .colour = art::rgb(236, 238, 240), .text_size = 11};

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    {.id = 0x100, .width = 92, .height = 45, .depth = 8, .draw = unlit_lamp<park_brake>},
    {.id = 0x1100, .width = 92, .height = 45, .depth = 8, .draw = unlit_lamp<park_brake>},
    {.id = 0x1101, .width = 92, .height = 45, .depth = 8, .draw = lit_lamp<park_brake>},
};
