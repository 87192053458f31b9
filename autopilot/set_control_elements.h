// The text line the autopilot windows and selectors show: white on black.
#pragma once

#include "frame/gauge.h"
#include "frame/text_line.h"

// White on black, drawn image flags, the last element of its tree.
constexpr ELEMENT_STRING white_text(TextLine line, FAILURE_RECORD* failures)
{
    return text_element(line.position, line.box, line.token, line.callback,
                        {.colour = 0x00FFFFFF, .font = line.font, .weight = line.weight}, nullptr, failures);
}
