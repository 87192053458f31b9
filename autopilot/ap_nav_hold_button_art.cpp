// NAV hold button: the NAV legend over its lamp bar.
#include "autopilot/mode_button_art.h"

const std::vector<art::BitmapArt> module_artwork = legend_button_artwork<"NAV">(ap_nav_hold_button_bitmaps);
