// Engine 1 starter: the button lights while the host runs the starter.
#include "engines/starter_button.h"

static constexpr StarterButton starter_button = {
    .gauge_name = "engine1_starter",
    .tooltip = "Engine 1 starter",
    .lamp_token = 563,
    .key_event = 0x102fc,
};

#include "engines/starter_button_gauge.inc"
