// G-meter: a white column rising beside the scale with the g load. The
// load is limited more widely than the column travels (-500 .. 2000);
// the host stops the column at its ends.
#include "instruments/g_meter_layout.h"
#include "instruments/standby_moving_image.h"

static FLOAT64 HOSTCALL g_load(ELEMENT_MOVING_IMAGE* column)
{
    mark_shown(&column->header);
    return limit(column->source_var_y.var_value.n, -1500, 3370);
}

static constexpr MovingImageGauge moving_gauge = {
    .gauge_name = "g_meter",
    .tooltip = "G-Meter",
    .background_bitmap = g_meter_face.id,
    .moving_bitmap = g_meter_column.id,
    .moving_position = g_meter_window_position,
    .x = {.token = 0, .minimum = 0, .maximum = 0, .callback = shown_x_value<ELEMENT_MOVING_IMAGE>},
    .y = {.token = G_FORCE, .minimum = g_meter_lowest_value, .maximum = g_meter_highest_value, .callback = g_load},
};

#include "instruments/standby_moving_image_gauge.inc"
