// The engine starter buttons: a round push button whose lamp shows one host
// token, and one hand-cursor area that sends one key event when pressed and
// again and again while held. The button never lights itself; the lamp
// follows the token once the host answers. A member defines its row
// `starter_button` and includes starter_button_gauge.inc.
#pragma once

#include "engines/starter_button_layout.h"
#include "frame/lamp_icon.h"

struct StarterButton {
    const char* gauge_name;
    const char* tooltip;
    ID lamp_token;
    ID32 key_event;
};
