// Module-level state and the steps the gauge callback forms share.
#include "frame/module.h"
#include "frame/mouse.h"

constinit UINT32 first_draw_done = 0;

const void* const tooltip_no_arguments[1] = {nullptr};
