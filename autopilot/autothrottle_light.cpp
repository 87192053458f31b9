// Autothrottle light: a green dot, bright while the autothrottle switch
// (token 115) is on. The logic is inverted: the icon's image 0 is the
// bright dot, and its image 1, which the module does not carry, leaves the
// background's dim dot in view.
#include "autopilot/autothrottle_light_layout.h"
#include "frame/lamp_icon.h"

static constinit MODULE_VAR autothrottle_arm = {.id = AUTOPILOT_AUTO_THROTTLE_ARM};  // looked up, never read

static FLOAT64 HOSTCALL autothrottle_dot(ELEMENT_ICON* dot)
{
    mark_shown(&dot->header);
    return dot->source_var.var_value.n == 0.0 ? 1.0 : 0.0;
}

static FAILURE_RECORD failures[2][1] = {};

static constinit ELEMENT_ICON dot = lamp_icon(
    {.bitmap = autothrottle_bright_dot.id, .position = {0, 0}, .image_flags = drawn,
     .source_token = AUTOPILOT_AIRSPEED_HOLD, .callback = autothrottle_dot},
    nullptr, failures[1]);
static constinit ELEMENT_HEADER* dot_list[] = {&dot.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE background = background_image(autothrottle_dim_dot.id, drawn, dot_list, failures[0]);
static constinit ELEMENT_HEADER* root = &background.header;

static constinit PlainMouseList mouse_list = plain_mouse_list();

constinit GAUGEHDR gauge_header = gauge_header_of("autothrottle_light", &root, mouse_list.rects, standard_frame);

const ModuleParts module_parts = {.token_table = &autothrottle_arm, .token_count = 1};
