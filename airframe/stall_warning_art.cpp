// Stall warning, 150x48: the red STALL lamp over an all-black background.
#include "airframe/warning_light_art.h"

namespace {

constexpr warning_art::LegendLamp stall{.legend = "STALL", .colour = art::colours::alert_red, .text_size = 24};

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    {.id = 0x1200, .width = 150, .height = 48, .depth = 8, .draw = art::nothing},
    {.id = 0x1400, .width = 150, .height = 48, .depth = 8, .draw = unlit_lamp<stall>},
    {.id = 0x1401, .width = 150, .height = 48, .depth = 8, .draw = lit_lamp<stall>},
};
