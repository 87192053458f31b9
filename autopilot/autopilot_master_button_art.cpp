// Autopilot on/off button: the AP legend over its lamp bar.
#include "autopilot/mode_button_art.h"

const std::vector<art::BitmapArt> module_artwork = legend_button_artwork<"AP">(autopilot_master_button_bitmaps);
