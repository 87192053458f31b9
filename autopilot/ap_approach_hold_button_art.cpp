// Approach hold button: the APR legend over its lamp bar.
#include "autopilot/mode_button_art.h"

const std::vector<art::BitmapArt> module_artwork = legend_button_artwork<"APR">(ap_approach_hold_button_bitmaps);
