/*
 * Gauge callback that publishes named variables at install, refreshes tokens before each update,
 * and withdraws the names at kill.
 */
#include "frame/forms.h"
#include "frame/parts.h"

void HOSTCALL frame_without_sound_binding(GAUGEHDR*, SINT32 service_id, UINT32)
{
    switch (service_id) {
    case PANEL_SERVICE_PRE_INSTALL:
        register_named_variables();
        break;
    case PANEL_SERVICE_PRE_UPDATE:
        refresh_token_table();
        break;
    case PANEL_SERVICE_PRE_DRAW:
        // Only the first pre-draw runs the resets.
        if (claim_first_draw())
            run_first_draw_initialisations();
        break;
    case PANEL_SERVICE_PRE_KILL:
        unregister_named_variables();
        break;
    }
}
