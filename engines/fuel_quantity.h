// The fuel quantity gauges: one dial with one needle held between empty and
// the tank's full mark, a tooltip and no click area. Each also publishes
// "oilleft", which it never writes, and looks up two tokens it never reads.
// A member defines its row `fuel_quantity` and includes
// fuel_quantity_gauge.inc.
#pragma once

#include "engines/engine_needle.h"
#include "engines/fuel_quantity_layout.h"

struct FuelQuantity {
    const char* gauge_name;
    const char* tooltip;
    ID face_bitmap;
    ID quantity_token;
    DialMark full_mark;  // table row 2, where the needle stops
};
