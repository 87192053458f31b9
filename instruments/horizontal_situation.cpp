// Horizontal situation indicator: a compass card turned by the heading, the
// selected-heading marker, the course arrow with its deviation bar, the ADF
// bearing pointer, the glideslope pointer, four digital windows (DME 1 and
// DME 2, heading, course) and the HEADING SET and COURSE SET knobs, whose
// halves step the selected values down and up.
#include "frame/gauge.h"
#include "frame/token_rows.h"
#include "instruments/horizontal_situation_layout.h"

// ---------------------------------------------------------------- tokens

enum class Token : UINT32 { selected_heading, heading, selected_course, count };
static constinit MODULE_VAR tokens[] = {
    {.id = AUTOPILOT_HEADING_LOCK_DIR},      // selected heading
    {.id = PLANE_HEADING_DEGREES_MAGNETIC},  // heading
    {.id = HSI_OBI_NEEDLE},                  // selected course
};
static const MODULE_VAR& selected_heading = token_row(tokens, Token::selected_heading);
static const MODULE_VAR& heading = token_row(tokens, Token::heading);
static const MODULE_VAR& selected_course = token_row(tokens, Token::selected_course);

// A selected direction relative to the card, taken back into one turn
// once it passes `wrap_above`.
static FLOAT64 relative_to_card(const MODULE_VAR& selected, FLOAT64 wrap_above)
{
    FLOAT64 relative = selected.var_value.n + 360 - heading.var_value.n;
    if (relative > wrap_above)
        relative = relative - 360;
    return relative;
}

// ---------------------------------------------------------------- card and pointers

static FLOAT64 HOSTCALL card_rotation(ELEMENT_SPRITE* e)
{
    mark_shown(&e->header);
    return e->source_var_0.var_value.n;
}

static FLOAT64 HOSTCALL heading_marker(ELEMENT_NEEDLE* e)
{
    mark_shown(&e->header);
    return relative_to_card(selected_heading, 359);
}

static FLOAT64 HOSTCALL course_arrow_rotation(ELEMENT_SPRITE* e)
{
    mark_shown(&e->header);
    return relative_to_card(selected_course, 359);
}

// The bar comes back into the turn already above 350, the arrow only above
// 359: in between the two stand the same way, the bar's value 360 less.
static FLOAT64 HOSTCALL deviation_bar_rotation(ELEMENT_SPRITE* e)
{
    mark_shown(&e->header);
    return relative_to_card(selected_course, 350);
}

static FLOAT64 HOSTCALL bearing_pointer(ELEMENT_NEEDLE* e)
{
    mark_shown(&e->header);
    return e->source_var.var_value.n;
}

// ---------------------------------------------------------------- windows

// The windows show, and the DME windows test, the single-precision value.
static FLOAT64 shown_value(ELEMENT_STRING* e)
{
    return narrow(e->source_var[0].var_value.n);
}

static FLOAT64 HOSTCALL three_digits(ELEMENT_STRING* e)
{
    mark_shown(&e->header);
    format_string(e, "%03.0f", shown_value(e));
    return 0.0;
}

// A positive distance shows; zero leaves the window blank. The text is
// written and bit 0x4 set whether shown or not.
static FLOAT64 HOSTCALL dme_distance(ELEMENT_STRING* e)
{
    FLOAT64 distance = shown_value(e);
    mark_shown(&e->header);
    show_if(&e->header, distance > 0);
    format_string(e, "%04.1f", distance);
    return 0.0;
}

// A negative distance (no station) shows five red slashes; the wide field
// puts the number itself far outside the box.
static FLOAT64 HOSTCALL dme_flag(ELEMENT_STRING* e)
{
    FLOAT64 distance = shown_value(e);
    mark_shown(&e->header);
    show_if(&e->header, distance < 0);
    format_string(e, "/ / / / /%200.0f", distance);
    return 0.0;
}

// ---------------------------------------------------------------- elements

static FAILURE_RECORD failures[13][1] = {};

// Card, course arrow and deviation bar all turn about the dial's centre.
static constexpr PIXPOINT dial_centre = hsi_dial_centre;

struct SpriteAxis {
    ID token;
    SPRITE_CALLBACK callback;
    FLOAT64 scale;
};

static constexpr ELEMENT_SPRITE dial_sprite(ID bitmap, SpriteAxis x, SpriteAxis y, SpriteAxis rotation,
                                            ELEMENT_HEADER** next, FAILURE_RECORD* failure_list)
{
    return ELEMENT_SPRITE{
        .header = element_header(ELEMENT_TYPE_SPRITE, bitmap, {0, 0}, dial_centre, drawn_luminous, next, failure_list),
        .source_var_x = {.id = x.token},
        .source_var_x_cb = x.callback,
        .scale_x = x.scale,
        .source_var_y = {.id = y.token},
        .source_var_y_cb = y.callback,
        .scale_y = y.scale,
        .source_var_0 = {.id = rotation.token},
        .source_var_0_cb = rotation.callback,
        .scale_0 = rotation.scale,
        .texture_scale_x = 1.0f,
        .texture_scale_y = 1.0f,
    };
}

// Axes that stand still: token 0, scale 0.
static constexpr SpriteAxis fixed_x = {.token = 0, .callback = shown_x_value<ELEMENT_SPRITE>, .scale = 0};
static constexpr SpriteAxis fixed_y = {.token = 0, .callback = shown_y_value<ELEMENT_SPRITE>, .scale = 0};

static constexpr ELEMENT_NEEDLE needle(ID bitmap, PIXPOINT position, PIXPOINT pivot, ID token,
                                       NEEDLE_CALLBACK callback, NONLINEARITY* table, UINT32 rows,
                                       ELEMENT_HEADER** next, FAILURE_RECORD* failure_list)
{
    return ELEMENT_NEEDLE{
        .header = element_header(ELEMENT_TYPE_NEEDLE, bitmap, position, pivot, drawn_luminous, next, failure_list),
        .source_var = {.id = token},
        .source_var_cb = callback,
        .nonlinearity_table = table,
        .nonlinearity_table_size = rows,
        .max_degrees_per_tick = 0,
    };
}

static constexpr TextLook reading = {.colour = 0x00FFFFFF, .font = "Times New Roman", .weight = 400};  // white
static constexpr TextLook flag = {.colour = 0x000000FF, .font = "Arial", .weight = 400};              // red

// The tree, last element first: each names the list of the one after it.
static constinit ELEMENT_STRING heading_window =
    text_element(hsi_heading_text, {214, 23}, AUTOPILOT_HEADING_LOCK_DIR, three_digits, reading, nullptr, failures[12]);
static constinit ELEMENT_HEADER* heading_window_list[] = {&heading_window.header, nullptr};

static constinit ELEMENT_STRING dme2_flag =
    text_element(hsi_dme2_text, {52, 23}, DME2_DISTANCE, dme_flag, flag, heading_window_list, failures[11]);
static constinit ELEMENT_HEADER* dme2_flag_list[] = {&dme2_flag.header, nullptr};

static constinit ELEMENT_STRING dme2_distance =
    text_element(hsi_dme2_text, {52, 23}, DME2_DISTANCE, dme_distance, reading, dme2_flag_list, failures[10]);
static constinit ELEMENT_HEADER* dme2_distance_list[] = {&dme2_distance.header, nullptr};

static constinit ELEMENT_SLIDER glideslope_pointer =
    vertical_slider({.bitmap = hsi_glideslope_pointer.id, .position = hsi_glideslope_position, .image_flags = drawn_luminous,
                     .y_token = VOR1_GS_NEEDLE, .y_scale = hsi_glideslope_scale,
                     .y_callback = shown_y_value<ELEMENT_SLIDER>},
                    dme2_distance_list, failures[9]);
static constinit ELEMENT_HEADER* glideslope_pointer_list[] = {&glideslope_pointer.header, nullptr};

static constinit ELEMENT_STRING course_window =
    text_element(hsi_course_text, {108, 23}, HSI_OBI_NEEDLE, three_digits, reading, glideslope_pointer_list, failures[8]);
static constinit ELEMENT_HEADER* course_window_list[] = {&course_window.header, nullptr};

static constinit ELEMENT_STRING dme1_flag =
    text_element(hsi_dme1_text, {269, 23}, DME1_DISTANCE, dme_flag, flag, course_window_list, failures[7]);
static constinit ELEMENT_HEADER* dme1_flag_list[] = {&dme1_flag.header, nullptr};

static constinit ELEMENT_STRING dme1_distance =
    text_element(hsi_dme1_text, {269, 23}, DME1_DISTANCE, dme_distance, reading, dme1_flag_list, failures[6]);
static constinit ELEMENT_HEADER* dme1_distance_list[] = {&dme1_distance.header, nullptr};

static constinit ELEMENT_SPRITE deviation_bar =
    dial_sprite(hsi_deviation_bar.id,
                {.token = VOR1_NEEDLE, .callback = shown_x_value<ELEMENT_SPRITE>, .scale = -hsi_deviation_scale}, fixed_y,
                {.token = 0, .callback = deviation_bar_rotation, .scale = -1}, dme1_distance_list, failures[5]);
static constinit ELEMENT_HEADER* deviation_bar_list[] = {&deviation_bar.header, nullptr};

// Both needle tables end at 359, not 360, a little short of their start.
static NONLINEARITY bearing_table[] = {
    {.pt = {149, 37}, .value = 0, .degrees = 0},
    {.pt = {258, 135}, .value = 90, .degrees = 0},
    {.pt = {149, 238}, .value = 180, .degrees = 0},
    {.pt = {51, 138}, .value = 270, .degrees = 0},
    {.pt = {147, 35}, .value = 359, .degrees = 0},
};

static constinit ELEMENT_NEEDLE bearing_needle =
    needle(hsi_bearing_pointer.id, dial_centre, hsi_bearing_pointer_pivot, ADF_NEEDLE, bearing_pointer, bearing_table,
           count_of(bearing_table), deviation_bar_list, failures[4]);
static constinit ELEMENT_HEADER* bearing_needle_list[] = {&bearing_needle.header, nullptr};

static constinit ELEMENT_SPRITE course_arrow =
    dial_sprite(hsi_course_arrow.id, fixed_x, fixed_y, {.token = HSI_OBI_NEEDLE, .callback = course_arrow_rotation, .scale = -1},
                bearing_needle_list, failures[3]);
static constinit ELEMENT_HEADER* course_arrow_list[] = {&course_arrow.header, nullptr};

static NONLINEARITY heading_table[] = {
    {.pt = {149, 33}, .value = 0, .degrees = 0},
    {.pt = {254, 137}, .value = 90, .degrees = 0},
    {.pt = {149, 237}, .value = 180, .degrees = 0},
    {.pt = {48, 137}, .value = 270, .degrees = 0},
    {.pt = {146, 31}, .value = 359, .degrees = 0},
};

static constinit ELEMENT_NEEDLE heading_needle =
    needle(hsi_heading_marker.id, {148, 140}, hsi_heading_marker_pivot, AUTOPILOT_HEADING_LOCK_DIR, heading_marker, heading_table,
           count_of(heading_table), course_arrow_list, failures[2]);
static constinit ELEMENT_HEADER* heading_needle_list[] = {&heading_needle.header, nullptr};

static constinit ELEMENT_SPRITE compass_card =
    dial_sprite(hsi_card.id, fixed_x, fixed_y, {.token = PLANE_HEADING_DEGREES_MAGNETIC, .callback = card_rotation, .scale = 1},
                heading_needle_list, failures[1]);
static constinit ELEMENT_HEADER* compass_card_list[] = {&compass_card.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE face = background_image(hsi_face.id, drawn, compass_card_list, failures[0]);
static constinit ELEMENT_HEADER* root = &face.header;

// ---------------------------------------------------------------- mouse

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("HSI"),
    mouse_child({8, 243, 24, 61}, CURSOR_DOWNARROW, repeat_while_held, send_on_click<HEADING_BUG_DEC>),   // HEADING SET, left
    mouse_child({33, 246, 27, 56}, CURSOR_UPARROW, repeat_while_held, send_on_click<HEADING_BUG_INC>),    // HEADING SET, right
    mouse_child({267, 238, 24, 71}, CURSOR_UPARROW, repeat_while_held, send_on_click<VOR1_OBI_INC>),   // COURSE SET, right
    mouse_child({237, 241, 26, 65}, CURSOR_DOWNARROW, repeat_while_held, send_on_click<VOR1_OBI_DEC>), // COURSE SET, left
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("horizontal_situation", &root, mouse_rects, standard_frame);

const ModuleParts module_parts = parts_of(tokens);
