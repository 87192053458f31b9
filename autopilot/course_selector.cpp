// Course selector: the course set knob. It also carries the selected
// course as text pushed out of its box by a 300-character field, so the
// box stays blank.
#include "autopilot/selector.h"

// Leaves the image flags as they are.
static FLOAT64 HOSTCALL push_course_out_of_sight(ELEMENT_STRING* text)
{
    format_string(text, "%300.0f", narrow(text->source_var[0].var_value.n));
    return 0.0;
}

static FAILURE_RECORD course_text_failures[] = {
    {.key = 0, .action = 0, .reserved = nullptr},
};

static constinit ELEMENT_STRING course_text = white_text(
    {
        .position = {0, 0},
        .box = {42, 10},
        .token = HSI_OBI_NEEDLE,
        .font = "Courier New",
        .weight = 100,
        .callback = push_course_out_of_sight,
    },
    course_text_failures);
static constinit ELEMENT_HEADER* course_text_list[] = {&course_text.header, nullptr};

static constexpr Selector selector = {
    .up = {.box = {20, 0, 23, 17}, .key_event = VOR1_OBI_INC},
    .down = {.box = {0, 0, 16, 18}, .key_event = VOR1_OBI_DEC},
    .child = course_text_list,
};

#include "autopilot/selector_gauge.inc"

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Course selector"),
    up_arrow_area(),
    down_arrow_area(),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("course_selector", &root, mouse_rects, standard_frame);
const ModuleParts module_parts = {};
