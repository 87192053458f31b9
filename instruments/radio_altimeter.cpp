// Radio altimeter: the height pointer shows the radio height in feet, less
// 14 ft, between 0 and 2500; the reference marker shows the decision height
// in the same range. The TEST button latches the pointer at 150 ft and
// shows the red flag; `raltalert` latches once the marker stands above the
// aircraft. The knob's halves step the marker through key events.
#include "frame/gauge.h"
#include "frame/token_rows.h"
#include "instruments/radio_altimeter_layout.h"

// ---------------------------------------------------------------- state

static constinit UINT32 rabug = 0;      // published, always 0
static constinit UINT32 ratest = 0;     // 1 while TEST is latched in
static constinit UINT32 raflag = 0;     // published, always 0
static constinit UINT32 raltalert = 0;  // 1 once the marker stood above the height

static const NamedVariable named_variables[] = {
    {.variable = &rabug, .name = "rabug", .reset_by_first_draw = true},
    {.variable = &ratest, .name = "ratest", .reset_by_first_draw = true},
    {.variable = &raflag, .name = "raflag", .reset_by_first_draw = true},
    {.variable = &raltalert, .name = "raltalert", .reset_by_first_draw = true},
};

enum class Token : UINT32 { radio_height_m, decision_height_ft, no_variable, count };
static constinit MODULE_VAR tokens[] = {
    {.id = RADIO_HEIGHT},     // radio height, metres
    {.id = DECISION_HEIGHT},  // decision height, feet
    {.id = 0},                // looked up, never read
};
static MODULE_VAR& radio_height_m = token_row(tokens, Token::radio_height_m);
static MODULE_VAR& decision_height_ft = token_row(tokens, Token::decision_height_ft);

static constexpr FLOAT64 full_scale_ft = radio_altimeter_full_scale_ft;
static constexpr FLOAT64 pointer_offset_ft = 14;
static constexpr FLOAT64 test_height_ft = 150;

static bool testing(void)
{
    return ratest == 1;
}

// ---------------------------------------------------------------- callbacks

static FLOAT64 HOSTCALL height_pointer(ELEMENT_NEEDLE* needle)
{
    mark_shown(&needle->header);
    const FLOAT64 height_ft = limit(feet(radio_height_m.var_value.n) - pointer_offset_ft, 0, full_scale_ft);
    return testing() ? test_height_ft : height_ft;
}

// The alert compares with the height without the pointer's offset.
static FLOAT64 HOSTCALL reference_marker(ELEMENT_NEEDLE* needle)
{
    mark_shown(&needle->header);
    const FLOAT64 marker_ft = limit(decision_height_ft.var_value.n, 0, full_scale_ft);
    if (marker_ft > feet(radio_height_m.var_value.n))
        raltalert = 1;
    return marker_ft;
}

static FLOAT64 HOSTCALL warning_flag(ELEMENT_ICON* flag)
{
    mark_shown(&flag->header);
    return testing() ? 1 : 0;
}

// ---------------------------------------------------------------- elements

static FAILURE_RECORD failures[4][1] = {};

// Frame 0 is all transparent, frame 1 the red flag.
static constinit ELEMENT_ICON flag_icon = {
    .header = {
        .element_type = ELEMENT_TYPE_ICON,
        .resource_id = radio_altimeter_flag.id,
        .position = {160, 55},
        .ofs = {0, 0},
        .gauge_header = &gauge_header,
        .next_element = nullptr,
        .failure_systems = failures[3],
        .image_flags = drawn,
    },
    .source_var = {.id = 0},
    .source_var_cb = warning_flag,
    .switch_type = ICON_SWITCH_TYPE_STEP_TO,
    .scale = 0.0,
    .offset = 0,
    .num_icons = 2,
};
static constinit ELEMENT_HEADER* flag_list[] = {&flag_icon.header, nullptr};

static constinit ELEMENT_NEEDLE marker_needle = needle_element(
    {
        .bitmap = radio_altimeter_marker.id,
        .centre = radio_altimeter_centre,
        .pivot = radio_altimeter_marker_pivot,
        .source_token = DECISION_HEIGHT,
        .table = height_marker_table,
        .table_rows = count_of(height_marker_table),
        .callback = reference_marker,
        .image_flags = drawn,
    },
    flag_list, failures[2]);
static constinit ELEMENT_HEADER* marker_list[] = {&marker_needle.header, nullptr};

static constinit ELEMENT_NEEDLE pointer_needle = needle_element(
    {
        .bitmap = radio_altimeter_pointer.id,
        .centre = radio_altimeter_centre,
        .pivot = radio_altimeter_pointer_pivot,
        .source_token = RADIO_HEIGHT,
        .table = height_pointer_table,
        .table_rows = count_of(height_pointer_table),
        .callback = height_pointer,
        .image_flags = drawn,
    },
    marker_list, failures[1]);
static constinit ELEMENT_HEADER* pointer_list[] = {&pointer_needle.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE face =
    background_image(radio_altimeter_face.id, drawn, pointer_list, failures[0]);
static constinit ELEMENT_HEADER* root = &face.header;

// ---------------------------------------------------------------- mouse

// Any value but 0 (an outside writer's 2, say) releases the button.
static BOOL32 HOSTCALL test_button(PIXPOINT*, FLAGS32)
{
    ratest = ratest == 0 ? 1 : 0;
    return FALSE;
}

// The knob's right half steps the marker up, its left half down.
static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Radio Altimeter"),
    mouse_child(radio_altimeter_knob_up, CURSOR_UPARROW, repeat_while_held, send_on_click<DECISION_HEIGHT_INC>),
    mouse_child(radio_altimeter_knob_down, CURSOR_DOWNARROW, repeat_while_held, send_on_click<DECISION_HEIGHT_DEC>),
    mouse_child(radio_altimeter_test_area, CURSOR_HAND, MOUSE_LEFTSINGLE, test_button),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("radio_altimeter", &root, mouse_rects, standard_frame);

const ModuleParts module_parts = parts_of(tokens, named_variables);
