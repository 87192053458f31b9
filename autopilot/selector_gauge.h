// The knob and arrow areas shared by the selectors; included after the
// member's `selector` row.
#pragma once

#include "autopilot/selector.h"

static constexpr ArrowPair arrows = {
    .up = selector.up,
    .down = selector.down,
    .mouse_flags = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT,
};

#include "autopilot/arrow_areas_gauge.h"

static FAILURE_RECORD knob_failures[] = {
    {.key = 0, .action = 0, .reserved = nullptr},
};

static constinit ELEMENT_STATIC_IMAGE knob = background_image(0x100, 0x83, selector.child, knob_failures);
static constinit ELEMENT_HEADER* root = &knob.header;
