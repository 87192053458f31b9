/*
 * Routes the host's panel service calls: pre-install registers named variables, pre-initialize
 * binds the sound library, each pre-update refreshes it and the token table before its work, and
 * pre-kill undoes setup in reverse order.
 */
#include "frame/forms.h"
#include "frame/parts.h"
#include "frame/sound.h"

void HOSTCALL standard_frame(GAUGEHDR*, SINT32 service_id, UINT32)
{
    switch (service_id) {
    case PANEL_SERVICE_PRE_INSTALL:
        register_named_variables();
        break;
    case PANEL_SERVICE_PRE_INITIALIZE:
        bind_sound_library();
        break;
    case PANEL_SERVICE_PRE_UPDATE:
        refresh_sound_library();
        refresh_token_table();
        run_per_update_work();
        break;
    case PANEL_SERVICE_PRE_DRAW:
        if (claim_first_draw())
            run_first_draw_initialisations();
        break;
    case PANEL_SERVICE_PRE_KILL:
        release_sound_library();
        unregister_named_variables();
        break;
    }
}
