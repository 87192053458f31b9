// G-meter: a white column rising beside the scale with the g load. The
// load is limited more widely than the column travels (-500 .. 2000);
// the host stops the column at its ends.
#include "instruments/standby_moving_image.h"

static FLOAT64 HOSTCALL g_load(ELEMENT_MOVING_IMAGE* column)
{
    mark_shown(&column->header);
    return limit(column->source_var_y.var_value.n, -1500, 3370);
}

static constexpr MovingImageGauge moving_gauge = {
    .gauge_name = "g_meter",
    .tooltip = "G-Meter",
    .background_bitmap = 0x100,
    .moving_bitmap = 0x1200,
    .moving_position = {15, 9},
    .x = {.token = 0, .minimum = 0, .maximum = 0, .callback = shown_x_value<ELEMENT_MOVING_IMAGE>},
    .y = {.token = G_FORCE, .minimum = -500, .maximum = 2000, .callback = g_load},
};

#include "instruments/standby_moving_image_gauge.inc"
