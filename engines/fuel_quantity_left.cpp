// Left wing tank: 0 to 10 hundred US gallons.
#include "engines/fuel_quantity.h"

static constexpr FuelQuantity fuel_quantity = {
    .gauge_name = "fuel_quantity_left",
    .tooltip = "Fuel Qty Left",
    .face_bitmap = 0x2000,
    .quantity_token = 304,
    .full_mark = {{204, 252}, 1000},
    .upper_limit = 1000,
};

#include "engines/fuel_quantity_gauge.inc"
