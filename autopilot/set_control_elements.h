// The text line the autopilot windows and selectors show: white on black.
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

// White on black, drawn image flags, the last element of its tree.
constexpr ELEMENT_STRING white_text(TextLine line, FAILURE_RECORD* failures)
{
    return text_element(line.position, line.box, line.token, line.callback,
                        {.colour = 0x00FFFFFF, .font = line.font, .weight = line.weight}, nullptr, failures);
}
