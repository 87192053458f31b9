// Caution light, 79x41: the amber CAUTION lamp. The background is the same
// picture as the unlit lamp.
#include "airframe/warning_light_art.h"

namespace {

constexpr warning_art::LegendLamp caution{.legend = "CAUTION", .colour = art::colours::caution_amber, .text_size = 13};

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    {.id = 0x100, .width = 79, .height = 41, .depth = 8, .draw = unlit_lamp<caution>},
    {.id = 0x1100, .width = 79, .height = 41, .depth = 8, .draw = unlit_lamp<caution>},
    {.id = 0x1101, .width = 79, .height = 41, .depth = 8, .draw = lit_lamp<caution>},
};
