// Heading hold button: the HDG legend over its lamp bar.
#include "autopilot/mode_button_art.h"

const std::vector<art::BitmapArt> module_artwork = legend_button_artwork<"HDG">(ap_heading_hold_button_bitmaps);
