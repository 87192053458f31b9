// The standby gauges made of a fixed image and one moving image: the
// standby compass and the g-meter. The moving image is seen through its
// window, the bitmap numbered after its own. Neither gauge has a click
// area, key event, named variable, sound or module token table. A member
// defines its row `moving_gauge` and includes standby_moving_image_gauge.inc.
#pragma once

#include "frame/gauge.h"

struct MovingAxis {
    ID token;  // 0 for none
    FLOAT64 minimum;
    FLOAT64 maximum;
    MOVING_IMAGE_CALLBACK callback;
};

struct MovingImageGauge {
    const char* gauge_name;
    const char* tooltip;
    ID background_bitmap;
    ID moving_bitmap;  // its window is the next number
    PIXPOINT moving_position;
    MovingAxis x;
    MovingAxis y;
};

