// The autopilot mode buttons: a background, a lamp that shows one host
// token, and one hand-cursor area that sends one key event per press (held
// or not). The gauge never changes the state itself; the lamp follows the
// token once the host answers the key event. A member defines its row
// `mode_button` and includes mode_button_gauge.inc.
#pragma once

#include "autopilot/mode_button_layout.h"
#include "frame/lamp_icon.h"

struct ModeButton {
    const char* gauge_name;
    const char* tooltip;
    BackgroundAndIcon bitmaps;  // the icon is the lamp
    FLAGS background_flags;
    FLAGS lamp_flags;
    ID lamp_token;
    PIXBOX click_box;
    ID32 key_event;
    // The module token table, empty in most buttons. A button with one
    // lights its lamp for any value of the table's record but 0, instead
    // of showing the lamp's own source value.
    MODULE_VAR* token_table;
    UINT32 token_count;
};
