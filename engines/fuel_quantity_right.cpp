// Right wing tank: 0 to 10 hundred US gallons.
#include "engines/fuel_quantity.h"

static constexpr FuelQuantity fuel_quantity = {
    .gauge_name = "fuel_quantity_right",
    .tooltip = "Fuel Qty Right",
    .face_bitmap = right_tank.face.id,
    .quantity_token = FUEL_QUANTITY_RIGHT,
    .full_mark = right_tank.full_mark,
};

#include "engines/fuel_quantity_gauge.inc"
