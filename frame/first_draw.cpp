/*
 * Hands out first-draw work once per load, using first_draw_done as the latch.
 */
#include "frame/module.h"
#include "frame/parts.h"

bool claim_first_draw(void)
{
    if (first_draw_done)
        return false;
    first_draw_done = 1;
    return true;
}
