// The element tree of a two-picture gauge; included after the member's
// `token_picture` row.
#pragma once

#include "airframe/token_picture.h"

// Row 0 is for the background, row 1 for the icon.
static FAILURE_RECORD failures[2][1] = {};

// Two frames with a pass-through callback: the token's value, 0 or 1, picks the icon frame as it
// stands.
static constinit ELEMENT_ICON picture = icon_element(
    {
        .bitmap = token_picture.icon,
        .position = {0, 0},
        .image_flags = token_picture.icon_flags,
        .source_token = token_picture.token,
        .frames = 2,
        .callback = pass_through<ELEMENT_ICON>,
    },
    nullptr, failures[1]);
// Null-terminated child list under the background.
static constinit ELEMENT_HEADER* picture_list[] = {&picture.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE background =
    background_image(token_picture.background, token_picture.background_flags, picture_list, failures[0]);
static constinit ELEMENT_HEADER* root = &background.header;
