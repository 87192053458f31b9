// Flap and spoiler panel: the flap needle over its painted scale, the
// LEFT and RIGHT spoiler lamps, and the two green flap range lamps. The
// LIFT DUMP lamps, the LAMPS TEST button and the R.A.T switch are painted
// only. Display only: no click area.
#include "airframe/flap_panel_layout.h"
#include "airframe/token_picture.h"
#include "frame/token_rows.h"

enum class Token : UINT32 { flaps, count };
static constinit MODULE_VAR tokens[] = {
    {.id = FLAPS_POS_LEFT},  // flap position
};

// A spoiler lamp lights only above 10.
static FLOAT64 HOSTCALL spoiler_lamp(ELEMENT_ICON* lamp)
{
    mark_shown(&lamp->header);
    return lamp->source_var.var_value.n > 10 ? 1.0 : 0.0;
}

// Frame 0 both dark, 1 the right lamp lit, 2 both lit. The flap position
// comes from the token table; the element's own source (token 0) is only
// the starting value. Neither open range holds 5500, and from 12000 up
// both lamps are dark again.
static FLOAT64 HOSTCALL flap_range_lamps(ELEMENT_ICON* lamps)
{
    mark_shown(&lamps->header);
    const FLOAT64 flaps = token_row(tokens, Token::flaps).var_value.n;
    FLOAT64 frame = lamps->source_var.var_value.n;
    if (flaps == 0)
        frame = 0;
    if (flaps > 0 && flaps < 5500)
        frame = 1;
    if (flaps > 5500 && flaps < 12000)
        frame = 2;
    return frame;
}

// The tree in drawing order is face, flap needle, LEFT lamp, RIGHT lamp,
// flap range lamps; each is declared after its child.
static FAILURE_RECORD failures[5][1] = {};

static constinit ELEMENT_ICON range_lamps = icon_element(
    {.bitmap = flap_panel_range_lamps.id, .position = flap_panel_range_lamps_position, .image_flags = drawn,
     .source_token = 0, .frames = 3, .callback = flap_range_lamps},
    nullptr, failures[4]);
static constinit ELEMENT_HEADER* range_lamps_list[] = {&range_lamps.header, nullptr};

static constinit ELEMENT_ICON right_lamp = icon_element(
    {.bitmap = flap_panel_right_lamp.id, .position = flap_panel_right_lamp_position, .image_flags = drawn_luminous,
     .source_token = SPOILERS_POS_RIGHT, .frames = 2, .callback = spoiler_lamp},
    range_lamps_list, failures[3]);
static constinit ELEMENT_HEADER* right_lamp_list[] = {&right_lamp.header, nullptr};

static constinit ELEMENT_ICON left_lamp = icon_element(
    {.bitmap = flap_panel_left_lamp.id, .position = flap_panel_left_lamp_position, .image_flags = drawn_luminous,
     .source_token = SPOILERS_POS_LEFT, .frames = 2, .callback = spoiler_lamp},
    right_lamp_list, failures[2]);
static constinit ELEMENT_HEADER* left_lamp_list[] = {&left_lamp.header, nullptr};

static NONLINEARITY flap_scale[] = {
    {.pt = flap_up_point, .value = 0, .degrees = 0},
    {.pt = flap_down_point, .value = flap_full_scale, .degrees = 0},
};

static constinit ELEMENT_NEEDLE flap_needle = {
    .header = {
        .element_type = ELEMENT_TYPE_NEEDLE,
        .resource_id = flap_panel_needle.id,
        .position = flap_needle_centre,
        .ofs = flap_needle_pivot,
        .gauge_header = &gauge_header,
        .next_element = left_lamp_list,
        .failure_systems = failures[1],
        .image_flags = drawn_luminous,
    },
    .source_var = {.id = FLAPS_POS_LEFT},
    .source_var_cb = pass_through<ELEMENT_NEEDLE>,
    .nonlinearity_table = flap_scale,
    .nonlinearity_table_size = count_of(flap_scale),
    .max_degrees_per_tick = 0,
};
static constinit ELEMENT_HEADER* flap_needle_list[] = {&flap_needle.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE face = background_image(flap_panel_face.id, drawn, flap_needle_list, failures[0]);
static constinit ELEMENT_HEADER* root = &face.header;

static constinit PlainMouseList mouse_list = plain_mouse_list("Flaps and spoilers Panel");

constinit GAUGEHDR gauge_header = gauge_header_of("flap_panel", &root, mouse_list.rects, standard_frame);

const ModuleParts module_parts = {.token_table = tokens, .token_count = count_of(tokens)};
