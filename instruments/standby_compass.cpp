// Standby compass: the heading tape slides behind its window, the
// magnetic heading passed on unwrapped (370 stays 370).
#include "instruments/standby_moving_image.h"

static constexpr MovingImageGauge moving_gauge = {
    .gauge_name = "standby_compass",
    .tooltip = "Magnetic Compass",
    .background_bitmap = 0x100,
    .moving_bitmap = 0x1200,
    .moving_position = {0, 0},
    .x = {.token = PLANE_HEADING_DEGREES_MAGNETIC, .minimum = 359, .maximum = 0, .callback = shown_x_value<ELEMENT_MOVING_IMAGE>},
    .y = {.token = 0, .minimum = 0, .maximum = 0, .callback = shown_y_value<ELEMENT_MOVING_IMAGE>},
};

#include "instruments/standby_moving_image_gauge.inc"
