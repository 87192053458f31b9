// The autopilot readout windows: a background bitmap and, as its only
// child, a white text line showing one token variable in the member's
// format. A member defines its row `window` (and, where it has them, its
// `arrows`), includes readout_window_gauge.inc (and arrow_areas_gauge.inc),
// and declares its mouse list and header.
#pragma once

#include "autopilot/arrow_areas.h"
#include "autopilot/readout_window_layout.h"
#include "autopilot/set_control_elements.h"

struct ReadoutWindow {
    ID bitmap;
    FLAGS background_flags;
    PIXPOINT text_position;
    PIXPOINT text_box;
    ID token;
    const char* format;
};
