// Engine 2 starter: the button lights while the host runs the starter.
#include "engines/starter_button.h"

static constexpr StarterButton starter_button = {
    .gauge_name = "engine2_starter",
    .tooltip = "Engine 2 starter",
    .lamp_token = GENERAL_ENGINE2_STARTER,
    .key_event = TOGGLE_STARTER2,
};

#include "engines/starter_button_gauge.inc"
