// Parking brake light: the PARK BRAKE lamp, unlit for token 323 at 0 and
// lit for 1. Display only: no click area.
#include "airframe/token_picture.h"

static constexpr TokenPicture token_picture = {
    .background = parking_brake_light_bitmaps.background.id,  // the same picture as the icon's frame 0
    .background_flags = drawn,
    .icon = parking_brake_light_bitmaps.icon.id,
    .icon_flags = drawn,
    .token = PARKING_BRAKE_POS,
};

#include "airframe/token_picture_gauge.inc"

static constinit PlainMouseList mouse_list = plain_mouse_list("Park Brake Light");

constinit GAUGEHDR gauge_header = gauge_header_of("parking_brake_light", &root, mouse_list.rects, standard_frame);
const ModuleParts module_parts = {};
