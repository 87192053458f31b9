// Flight director button: the FD legend over its lamp bar.
#include "autopilot/mode_button_art.h"

const std::vector<art::BitmapArt> module_artwork = legend_button_artwork<"FD">(flight_director_button_bitmaps);
