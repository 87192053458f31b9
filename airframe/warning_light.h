// The warning lamps: a legend lamp over a background, lit by a rule the
// gauge computes from its module token table rather than from the lamp's
// own source. Display only: a tooltip and no click area. A member defines
// its token table, its rule `warning_rule` and its row `warning_light`,
// then includes warning_light_gauge.inc.
#pragma once

#include "airframe/two_picture_layout.h"
#include "frame/lamp_icon.h"

struct WarningLight {
    const char* gauge_name;
    const char* tooltip;
    ID background_bitmap;
    ID lamp_bitmap;   // unlit; lit is the next number
    ID lamp_token;    // the lamp's own source, which the rule does not read
    MODULE_VAR* token_table;
    UINT32 token_count;
};
