// Stall warning: the red STALL lamp over an all-black background.
#include "airframe/two_picture_layout.h"
#include "airframe/warning_light_art.h"

namespace {

constexpr warning_art::LegendLamp stall{.legend = "STALL", .colour = art::colours::alert_red, .text_size = 24};

}  // namespace

const std::vector<art::BitmapArt> module_artwork =
    art::background_and_icon_art(stall_warning_bitmaps, art::nothing, unlit_lamp<stall>, lit_lamp<stall>);
