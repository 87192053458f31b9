// Caution light: the amber CAUTION lamp. The background is the same
// picture as the unlit lamp.
#include "airframe/two_picture_layout.h"
#include "airframe/warning_light_art.h"

namespace {

constexpr warning_art::LegendLamp caution{.legend = "CAUTION", .colour = art::colours::caution_amber, .text_size = 13};

}  // namespace

const std::vector<art::BitmapArt> module_artwork =
    art::background_and_icon_art(caution_light_bitmaps, unlit_lamp<caution>, unlit_lamp<caution>, lit_lamp<caution>);
