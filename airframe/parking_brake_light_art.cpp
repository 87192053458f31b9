// Parking brake light: the PARK BRAKE lamp, lit white. The background is the
// same picture as the unlit lamp.
#include "airframe/two_picture_layout.h"
#include "airframe/warning_light_art.h"

namespace {

constexpr warning_art::LegendLamp park_brake{
    .legend = "PARK BRAKE", .colour = art::rgb(236, 238, 240), .text_size = 11};

}  // namespace

const std::vector<art::BitmapArt> module_artwork = art::background_and_icon_art(
    parking_brake_light_bitmaps, unlit_lamp<park_brake>, unlit_lamp<park_brake>, lit_lamp<park_brake>);
