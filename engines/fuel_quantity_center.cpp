// Centre tank: 0 to 20 hundred US gallons.
#include "engines/fuel_quantity.h"

static constexpr FuelQuantity fuel_quantity = {
    .gauge_name = "fuel_quantity_center",
    .tooltip = "Fuel Qty Center",
    .face_bitmap = 0x2100,
    .quantity_token = 305,
    .full_mark = {{204, 254}, 2000},
    .upper_limit = 2000,
};

#include "engines/fuel_quantity_gauge.inc"
