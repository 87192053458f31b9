// TO-GA: the N1 legend turns green while the take-off/go-around state is
// on. The lamp reads the module's token table and lights for any value
// but 0; its unlit image is the background itself.
#include "autopilot/mode_button.h"

static constinit MODULE_VAR tokens[] = {{.id = 124}};

static constexpr ModeButton mode_button = {
    .gauge_name = "toga_button",
    .tooltip = "TO-GA Button",
    .background_flags = 0x83,
    .lamp_bitmap = 0x100,
    .lamp_flags = 0x83,
    .lamp_token = 124,
    .click_box = {2, 0, 17, 19},
    .key_event = 0x10145,
    .token_table = tokens,
    .token_count = count_of(tokens),
};

#include "autopilot/mode_button_gauge.inc"
