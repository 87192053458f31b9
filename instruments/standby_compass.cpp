// Standby compass: the heading tape slides behind its window, the
// magnetic heading passed on unwrapped (370 stays 370).
#include "instruments/standby_compass_layout.h"
#include "instruments/standby_moving_image.h"

static constexpr MovingImageGauge moving_gauge = {
    .gauge_name = "standby_compass",
    .tooltip = "Magnetic Compass",
    .background_bitmap = compass_base.id,
    .moving_bitmap = compass_tape.id,
    .moving_position = compass_window_position,
    .x = {.token = PLANE_HEADING_DEGREES_MAGNETIC,
          .minimum = compass_first_heading,
          .maximum = compass_last_heading,
          .callback = shown_x_value<ELEMENT_MOVING_IMAGE>},
    .y = {.token = 0, .minimum = 0, .maximum = 0, .callback = shown_y_value<ELEMENT_MOVING_IMAGE>},
};

#include "instruments/standby_moving_image_gauge.inc"
