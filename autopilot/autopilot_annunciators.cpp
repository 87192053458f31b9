// The autopilot annunciator panel: six lamps over a painted panel. The
// green lamp and A.P. show the autopilot-on token; V/L, G.S., FLARE and
// CAT III light by rules on the approach mode, the deviations and the
// radio height. Display only: no click area.
#include "autopilot/autopilot_annunciators_layout.h"
#include "frame/lamp_icon.h"
#include "frame/token_rows.h"

// Each enumerator is a row index into tokens, so its order must match the array's; count equals
// the array's eight entries.
enum class Token : UINT32 {
    autopilot_on,
    approach_hold,
    vor_loc_deviation,
    glide_slope_deviation,
    on_ground,
    decision_height,  // looked up, never read
    gear_position,    // looked up, never read
    radio_height_m,
    count,
};

static constinit MODULE_VAR tokens[] = {
    {.id = AUTOPILOT_ACTIVE},
    {.id = AUTOPILOT_APROACH_HOLD},
    {.id = HSI_VERTICAL_NEEDLE},
    {.id = HSI_HORIZONTAL_NEEDLE},
    {.id = AIRCRAFT_ON_GROUND},
    {.id = DECISION_HEIGHT},
    {.id = GEAR_POS_LEFT},
    {.id = RADIO_HEIGHT},
};

static FLOAT64 token(Token which)
{
    // Reads the numeric value in the token's row.
    return token_row(tokens, which).var_value.n;
}

// Exact comparisons: NaN fails every test, so it leaves a lamp dark.
static bool approach_engaged(void)
{
    return token(Token::autopilot_on) == 1.0 && token(Token::approach_hold) == 1.0;
}

static bool centred(FLOAT64 deviation)
{
    // Strict bounds: a deviation of exactly 0.25 or -0.25 counts as off centre.
    return -0.25 < deviation && deviation < 0.25;
}

static bool airborne_approach_below(FLOAT64 height_ft)
{
    // Needs weight off the wheels, approach engaged and the radio height converted to feet below
    // the limit. At 20 m, about 65.6 ft, both FLARE (below 80) and CAT III (below 1000) light; at
    // 100 m only CAT III does.
    return token(Token::on_ground) == 0.0 && approach_engaged() && feet(token(Token::radio_height_m)) < height_ft;
}

static FLOAT64 lamp_state(ELEMENT_ICON* lamp, bool lit)
{
    // Marks the lamp shown on every call, lit or dark; the 1 or 0 returned is the icon's state.
    mark_shown(&lamp->header);
    return lit ? 1.0 : 0.0;
}

static FLOAT64 HOSTCALL vor_loc_lamp(ELEMENT_ICON* lamp)
{
    return lamp_state(lamp, approach_engaged() && centred(token(Token::vor_loc_deviation)));
}

static FLOAT64 HOSTCALL glide_slope_lamp(ELEMENT_ICON* lamp)
{
    return lamp_state(lamp, approach_engaged() && centred(token(Token::glide_slope_deviation)));
}

static FLOAT64 HOSTCALL flare_lamp(ELEMENT_ICON* lamp)
{
    return lamp_state(lamp, airborne_approach_below(80));
}

static FLOAT64 HOSTCALL cat_3_lamp(ELEMENT_ICON* lamp)
{
    return lamp_state(lamp, airborne_approach_below(1000));
}

// The tree in drawing order is background, green lamp, A.P., V/L, G.S.,
// FLARE, CAT III; each is declared after its child.
static FAILURE_RECORD failures[7][1] = {};

// Declared first because each parent's initializer takes the address of its child's list; CAT III
// is last in drawing order and has no child (nullptr).
static constinit ELEMENT_ICON cat_3 = lamp_icon(
    {.bitmap = annunciator_cat_3.image.id, .position = annunciator_cat_3.position,
     .image_flags = drawn, .source_token = 0, .callback = cat_3_lamp},
    nullptr, failures[6]);
// Every list ends in nullptr.
static constinit ELEMENT_HEADER* cat_3_list[] = {&cat_3.header, nullptr};

static constinit ELEMENT_ICON flare = lamp_icon(
    {.bitmap = annunciator_flare.image.id, .position = annunciator_flare.position,
     .image_flags = drawn, .source_token = 0, .callback = flare_lamp},
    cat_3_list, failures[5]);
static constinit ELEMENT_HEADER* flare_list[] = {&flare.header, nullptr};

static constinit ELEMENT_ICON glide_slope = lamp_icon(
    {.bitmap = annunciator_glide_slope.image.id, .position = annunciator_glide_slope.position,
     .image_flags = drawn, .source_token = 0, .callback = glide_slope_lamp},
    flare_list, failures[4]);
static constinit ELEMENT_HEADER* glide_slope_list[] = {&glide_slope.header, nullptr};

static constinit ELEMENT_ICON vor_loc = lamp_icon(
    {.bitmap = annunciator_vor_loc.image.id, .position = annunciator_vor_loc.position,
     .image_flags = drawn, .source_token = 0, .callback = vor_loc_lamp},
    glide_slope_list, failures[3]);
static constinit ELEMENT_HEADER* vor_loc_list[] = {&vor_loc.header, nullptr};

// A.P. and the green lamp need no rule of their own: both follow the AUTOPILOT_ACTIVE source
// directly through lamp_follows_source.
static constinit ELEMENT_ICON autopilot = lamp_icon(
    {.bitmap = annunciator_autopilot.image.id, .position = annunciator_autopilot.position,
     .image_flags = drawn, .source_token = AUTOPILOT_ACTIVE, .callback = lamp_follows_source},
    vor_loc_list, failures[2]);
static constinit ELEMENT_HEADER* autopilot_list[] = {&autopilot.header, nullptr};

static constinit ELEMENT_ICON green_lamp = lamp_icon(
    {.bitmap = annunciator_green_lamp.image.id, .position = annunciator_green_lamp.position,
     .image_flags = drawn, .source_token = AUTOPILOT_ACTIVE, .callback = lamp_follows_source},
    autopilot_list, failures[1]);
static constinit ELEMENT_HEADER* green_lamp_list[] = {&green_lamp.header, nullptr};

// The background is the tree's root, and its children chain through every lamp in drawing order.
static constinit ELEMENT_STATIC_IMAGE panel = background_image(annunciator_panel.id, drawn, green_lamp_list, failures[0]);
static constinit ELEMENT_HEADER* root = &panel.header;

// Provides only a tooltip, with no click areas.
static constinit PlainMouseList mouse_list = plain_mouse_list("Auto Pilot Lights");

constinit GAUGEHDR gauge_header = gauge_header_of("autopilot_annunciators", &root, mouse_list.rects, standard_frame);

// Hands the token table and its row count to the module; they must match the Token enum.
const ModuleParts module_parts = {.token_table = tokens, .token_count = count_of(tokens)};
