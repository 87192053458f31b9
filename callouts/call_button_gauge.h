// The element tree and click callback shared by the call buttons; included
// after the member's `call_button` row.
#pragma once

#include "callouts/call_button.h"

static FAILURE_RECORD background_failures[] = {
    {.key = 0, .action = 0, .reserved = nullptr},
};

static constinit ELEMENT_STATIC_IMAGE background =
    background_image(call_button.bitmap, call_button.image_flags, nullptr, background_failures);

static constinit ELEMENT_HEADER* root = &background.header;
