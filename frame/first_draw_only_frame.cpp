/*
 * Gauge callback whose only job is to mark the first draw at pre-draw.
 */
#include "frame/forms.h"
#include "frame/parts.h"

void HOSTCALL first_draw_only_frame(GAUGEHDR*, SINT32 service_id, UINT32)
{
    if (service_id == PANEL_SERVICE_PRE_DRAW)
        claim_first_draw();
}
