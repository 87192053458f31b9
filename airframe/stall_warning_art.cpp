// Stall warning: the red STALL lamp over an all-black background.
#include "airframe/two_picture_art.h"
#include "airframe/warning_light_art.h"

namespace {

constexpr warning_art::LegendLamp stall{.legend = "STALL", .colour = art::colours::alert_red, .text_size = 24};

}  // namespace

const std::vector<art::BitmapArt> module_artwork =
    two_picture_artwork(stall_warning_pictures, art::nothing, unlit_lamp<stall>, lit_lamp<stall>);
