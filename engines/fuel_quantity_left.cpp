// Left wing tank: 0 to 10 hundred US gallons.
#include "engines/fuel_quantity.h"

static constexpr FuelQuantity fuel_quantity = {
    .gauge_name = "fuel_quantity_left",
    .tooltip = "Fuel Qty Left",
    .face_bitmap = left_tank.face.id,
    .quantity_token = FUEL_QUANTITY_LEFT,
    .full_mark = left_tank.full_mark,
};

#include "engines/fuel_quantity_gauge.inc"
