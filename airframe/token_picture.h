// Airframe pictures that show a host token as an icon frame: the icon
// record, the pass-through callback, and the two-picture gauges (a
// background with one two-frame icon at (0,0) that shows its token as it
// stands). A two-picture gauge defines its row `token_picture`, includes
// token_picture_gauge.inc for the element tree, then declares its own mouse
// list, click callbacks and header.
#pragma once

#include "airframe/two_picture_layout.h"
#include "frame/gauge.h"

struct TokenPicture {
    ID background;
    FLAGS background_flags;
    ID icon;  // frame 0 for token value 0, the next bitmap for 1
    FLAGS icon_flags;
    ID token;
};
