// A one-line text element as the gauges describe it: the line's place and
// box, its token, font and callback; each gauge group gives it its colour.
#pragma once

#include "frame/gauge.h"

struct TextLine {
    PIXPOINT position;
    PIXPOINT box;
    ID token;  // first source variable; the other two carry none
    const char* font;
    SINT32 weight;
    STRING_CALLBACK callback;
};
