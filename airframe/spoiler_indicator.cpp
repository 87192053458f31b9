// Spoiler indicator: the AIR BRAKES lamp shows token 326 as its frame, lit
// for 1. Display only: no click area.
#include "airframe/token_picture.h"

static constexpr TokenPicture token_picture = {
    .background = spoiler_indicator_bitmaps.background.id,  // the striped flag
    .background_flags = drawn,
    .icon = spoiler_indicator_bitmaps.icon.id,
    .icon_flags = drawn,
    .token = SPOILERS_POS_LEFT,
};

#include "airframe/token_picture_gauge.inc"

static constinit PlainMouseList mouse_list = plain_mouse_list("Spoilers Indicator");

constinit GAUGEHDR gauge_header = gauge_header_of("spoiler_indicator", &root, mouse_list.rects, standard_frame);
const ModuleParts module_parts = {};
