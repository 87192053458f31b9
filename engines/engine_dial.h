// What a dial's face and its needle must agree on: where the needle turns,
// the pivot inside its bitmap, and the two face marks its table names. The
// module builds its needle record from this and the artwork draws the scale
// on the same marks, so the needle points at the number it shows.
#pragma once

#include "host/bitmap_layout.h"

// A point of the face and the value its mark stands for.
struct DialMark {
    PIXPOINT point;
    FLOAT64 value;
};

struct NeedleDial {
    BitmapLayout bitmap;  // the needle, drawn pointing right of its pivot
    PIXPOINT centre;      // on the face
    PIXPOINT pivot;       // in the needle bitmap
    DialMark zero;        // table row 1
    DialMark full;        // table row 2
};
