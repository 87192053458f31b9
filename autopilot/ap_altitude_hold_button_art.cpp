// Altitude hold button: the ALT legend over its lamp bar.
#include "autopilot/mode_button_art.h"

const std::vector<art::BitmapArt> module_artwork = legend_button_artwork<"ALT">(ap_altitude_hold_button_bitmaps);
