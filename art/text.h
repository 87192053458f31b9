// Legends and numbers, centred on the ink of the text so that short
// labels sit where the eye expects them.
#pragma once

#include <string_view>

#include "art/canvas.h"
#include "art/colour.h"
#include "art/geometry.h"

namespace art {

enum class Face {
    sans,           // Liberation Sans
    sans_bold,
    narrow,         // Liberation Sans Narrow, for long legends
    narrow_bold,
    seven_segment,  // DSEG7 Classic, for digital readouts
};

struct TextStyle {
    Face face = Face::sans_bold;
    double size = 8;  // pixels, cairo's font size
    Colour colour = colours::marking_white;
};

void legend(Canvas& c, std::string_view text, Point centre, TextStyle style);
void legend(Canvas& c, std::string_view text, Rect box, TextStyle style);
// Right-aligned on the baseline: digits of readouts line up on the right.
void right_aligned(Canvas& c, std::string_view text, Point baseline_end, TextStyle style);

}  // namespace art
