// Parking brake handle: the T-handle stands level for token 323 at 0 and
// turned for 1. A click on the handle asks the host to toggle the parking
// brake, whatever the handle shows; the picture moves when the host answers.
// Token 323 is also looked up every update, though no callback reads it.
#include "airframe/token_picture.h"

static constexpr TokenPicture token_picture = {
    .background = parking_brake_handle_bitmaps.background.id,  // all black
    .background_flags = drawn,
    .icon = parking_brake_handle_bitmaps.icon.id,
    .icon_flags = drawn,
    .token = PARKING_BRAKE_POS,
};

#include "airframe/token_picture_gauge.inc"

static constinit MODULE_VAR tokens[] = {
    {.id = PARKING_BRAKE_POS},  // parking brake position
};

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Parking Brake Handle"),
    mouse_child(parking_brake_handle_area, CURSOR_HAND, MOUSE_LEFTSINGLE, send_on_click<PARKING_BRAKES>),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("parking_brake_handle", &root, mouse_rects, standard_frame);
const ModuleParts module_parts = {.token_table = tokens, .token_count = count_of(tokens)};
