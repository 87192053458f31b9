// Rules every gauge shares: limits, show and hide, narrowing, key events.
#pragma once

#include "frame/module.h"

// Upper bound first, then lower; strict, so a value equal to a bound (and
// NaN) passes unchanged.
inline FLOAT64 limit(FLOAT64 value, FLOAT64 lower, FLOAT64 upper)
{
    if (value > upper)
        return upper;
    if (value < lower)
        return lower;
    return value;
}

// Heights in metres are compared in feet.
inline FLOAT64 feet(FLOAT64 metres)
{
    return metres * 3.2808;
}

// Values shown as text are narrowed to single precision first.
inline FLOAT64 narrow(FLOAT64 value)
{
    return (FLOAT64)(FLOAT32)value;
}

// Bit 0x4 says the callback leaves its element visible.
inline void mark_shown(ELEMENT_HEADER* element)
{
    element->image_flags |= IMAGE_USE_BRIGHT;
}

inline void show_element(ELEMENT_HEADER* element)
{
    element->image_flags &= ~IMAGE_HIDDEN;
    element->image_flags |= IMAGE_USE_BRIGHT;
}

inline void hide_element(ELEMENT_HEADER* element)
{
    element->image_flags |= IMAGE_HIDDEN;
}

inline void show_if(ELEMENT_HEADER* element, bool visible)
{
    if (visible)
        show_element(element);
    else
        hide_element(element);
}

// Key events always carry the value 0.
inline void send_key_event(ID32 event_id)
{
    panels()->trigger_key_event(event_id, 0);
}
