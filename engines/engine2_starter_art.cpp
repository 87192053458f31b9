// Engine 2 starter button: the round START button in its grey mounting.
#include "engines/starter_button_art.h"

const std::vector<art::BitmapArt> module_artwork = starter_button_artwork();
