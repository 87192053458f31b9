// What the two callout gauges share: an all-black background image that
// carries the one element running the callout logic, and a mouse list with
// no areas. Included after the module's `logic_list`.
#pragma once

#include "frame/gauge.h"

static FAILURE_RECORD background_failures[] = {
    {.key = 0, .action = 0, .reserved = nullptr},
};

static constinit ELEMENT_STATIC_IMAGE background = background_image(0x100, 0x83, logic_list, background_failures);

static constinit ELEMENT_HEADER* root = &background.header;

static constinit PlainMouseList mouse_list = plain_mouse_list();
