// Centre tank: 0 to 20 hundred US gallons.
#include "engines/fuel_quantity.h"

// Read by the included gauge code for its name, tooltip, face, token and full mark, so it must
// come before that include.
static constexpr FuelQuantity fuel_quantity = {
    .gauge_name = "fuel_quantity_center",
    .tooltip = "Fuel Qty Center",
    .face_bitmap = center_tank.face.id,
    .quantity_token = FUEL_QUANTITY_CENTER,
    .full_mark = center_tank.full_mark,
};

#include "engines/fuel_quantity_gauge.inc"
