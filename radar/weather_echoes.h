// Procedural radar returns for the weather picture strips: storm cells in
// the four display levels (green, yellow, red, magenta) on a transparent
// background, from a fixed seed so every build draws the same picture.
#pragma once

#include <cstdint>

#include "art/canvas.h"

namespace radar_art {

struct EchoField {
    std::uint32_t seed = 1;
    // The picture repeats down the strip with this period, so the rows
    // below `period` equal those at the top and the scroll joins seamlessly.
    int period = 1472;
    double cell_size = 180;  // pixels across the largest storm areas
    double coverage = 0.3;   // share of the strip with some return
};

// Paints the whole canvas.
void paint_echoes(art::Canvas& c, const EchoField& field);

}  // namespace radar_art
