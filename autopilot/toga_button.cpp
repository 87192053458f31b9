// TO-GA: the N1 legend turns green while the take-off/go-around state is
// on. The lamp reads the module's token table and lights for any value
// but 0; its unlit image is the background itself.
#include "autopilot/mode_button.h"

static constinit MODULE_VAR tokens[] = {{.id = AUTOPILOT_TAKEOFF_POWER_ACTIVE}};

static constexpr ModeButton mode_button = {
    .gauge_name = "toga_button",
    .tooltip = "TO-GA Button",
    .bitmaps = toga_button_bitmaps,
    .background_flags = drawn,
    .lamp_flags = drawn,
    .lamp_token = AUTOPILOT_TAKEOFF_POWER_ACTIVE,
    .click_box = {2, 0, 17, 19},
    .key_event = AUTO_THROTTLE_TO_GA,
    .token_table = tokens,
    .token_count = count_of(tokens),
};

#include "autopilot/mode_button_gauge.inc"
