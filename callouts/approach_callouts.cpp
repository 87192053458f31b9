// Approach callouts: five voice callouts on the approach, each once until
// its latch is cleared, and two groups of key events sent while their
// conditions hold. Shows nothing; the logic runs in the callback of an
// invisible text element on every update.
#include "frame/gauge.h"
#include "frame/token_rows.h"

enum class Token : UINT32 {
    nose_gear,
    on_ground,
    approach_hold,
    glideslope,
    localizer,
    airspeed,
    airspeed_hold,
    left_gear,
    right_gear,
    vertical_speed,
    radio_height,
    autopilot,
    marker,
    flaps,
    takeoff_power,
    count,
};
static MODULE_VAR token_table[] = {
    {.id = GEAR_POS_NOSE},                   // nose gear
    {.id = AIRCRAFT_ON_GROUND},              // on the ground
    {.id = AUTOPILOT_APROACH_HOLD},          // approach hold
    {.id = HSI_HORIZONTAL_NEEDLE},           // glideslope needle
    {.id = HSI_VERTICAL_NEEDLE},             // localizer needle
    {.id = AIRSPEED},                        // airspeed
    {.id = AUTOPILOT_AIRSPEED_HOLD},         // airspeed hold
    {.id = GEAR_POS_LEFT},                   // left gear
    {.id = GEAR_POS_RIGHT},                  // right gear
    {.id = VERTICAL_VELOCITY},               // vertical speed
    {.id = RADIO_HEIGHT},                    // radio height, metres
    {.id = AUTOPILOT_ACTIVE},                // autopilot
    {.id = MARKER_BEACON_STATE},             // marker beacon
    {.id = FLAPS_POS_LEFT},                  // flaps
    {.id = AUTOPILOT_TAKEOFF_POWER_ACTIVE},  // looked up, never read
};

static constinit FLOAT64& nose_gear = token_row(token_table, Token::nose_gear).var_value.n;
static constinit FLOAT64& on_ground = token_row(token_table, Token::on_ground).var_value.n;
static constinit FLOAT64& approach_hold = token_row(token_table, Token::approach_hold).var_value.n;
static constinit FLOAT64& glideslope = token_row(token_table, Token::glideslope).var_value.n;
static constinit FLOAT64& localizer = token_row(token_table, Token::localizer).var_value.n;
static constinit FLOAT64& airspeed = token_row(token_table, Token::airspeed).var_value.n;
static constinit FLOAT64& airspeed_hold = token_row(token_table, Token::airspeed_hold).var_value.n;
static constinit FLOAT64& left_gear = token_row(token_table, Token::left_gear).var_value.n;
static constinit FLOAT64& right_gear = token_row(token_table, Token::right_gear).var_value.n;
static constinit FLOAT64& vertical_speed = token_row(token_table, Token::vertical_speed).var_value.n;
static constinit FLOAT64& radio_height = token_row(token_table, Token::radio_height).var_value.n;
static constinit FLOAT64& autopilot = token_row(token_table, Token::autopilot).var_value.n;
static constinit FLOAT64& marker = token_row(token_table, Token::marker).var_value.n;
static constinit FLOAT64& flaps = token_row(token_table, Token::flaps).var_value.n;

// Latches: 0 until the callout has played.
static constinit UINT32 gearcall = 0;
static constinit UINT32 loccall = 0;
static constinit UINT32 gscall = 0;
static constinit UINT32 lndcall = 0;
static constinit UINT32 omtime = 0;

static const NamedVariable named_variables[] = {
    {.variable = &gearcall, .name = "gearcall", .reset_by_first_draw = true},
    {.variable = &loccall, .name = "loccall", .reset_by_first_draw = true},
    {.variable = &gscall, .name = "gscall", .reset_by_first_draw = true},
    {.variable = &lndcall, .name = "lndcall", .reset_by_first_draw = true},
    {.variable = &omtime, .name = "omtime", .reset_by_first_draw = true},
};

static void localizer_alive_callout(void)
{
    if (loccall == 0 && on_ground == 0 && approach_hold == 1 && localizer != 0 && localizer < 0.998 &&
        localizer > -0.998) {
        play_wave("sound\\gvloalive.wav");
        loccall = 1;
    }
}

// No upper bound on the needle.
static void glideslope_alive_callout(void)
{
    if (gscall == 0 && on_ground == 0 && approach_hold == 1 && glideslope != 0 && glideslope > -0.81) {
        play_wave("sound\\gvglalive.wav");
        gscall = 1;
    }
}

// Waits for the glideslope callout's latch; silent without the sound
// library, but latched all the same.
static void gear_callout(void)
{
    if (gscall == 1 && nose_gear > 16000 && left_gear > 16000 && right_gear > 16000 && gearcall == 0) {
        play_library_sound("sound\\gvgrdnlk3gr.wav");
        gearcall = 1;
    }
}

static void outer_marker_callout(void)
{
    if (on_ground == 0 && approach_hold == 1 && omtime == 0 && marker == 1) {
        play_wave("sound\\gvomtime.wav");
        omtime = 1;
    }
}

// Just before touchdown on the autopilot: speed hold and throttles off,
// on every update while it holds.
static void flare_events(void)
{
    if (on_ground == 0 && vertical_speed < 0 && feet(radio_height) < 30 && autopilot == 1 && approach_hold == 1 &&
        airspeed_hold == 1) {
        send_key_event(AP_PANEL_SPEED_HOLD);
        send_key_event(THROTTLE_CUT);
    }
}

static void landing_callout(void)
{
    if (lndcall == 0 && on_ground == 0 && approach_hold == 1 && feet(radio_height) < 200 &&
        feet(radio_height) > 150) {
        play_wave("sound\\gvlnd.wav");
        lndcall = 1;
    }
}

// On the landing roll: autopilot off, spoilers, autothrottle and speed
// hold, on every update while it holds. The cleared speed hold lasts only
// until the next refresh of the table.
static void rollout_events(void)
{
    if (on_ground == 1 && airspeed > 80 && airspeed < 160 && autopilot == 1 && approach_hold == 1 &&
        flaps > 16000) {
        send_key_event(AUTOPILOT_OFF);
        send_key_event(SPOILERS_ON);
        send_key_event(AUTO_THROTTLE_ARM);
        send_key_event(AP_AIRSPEED_OFF);
        airspeed_hold = 0.0;
    }
}

// The text is 300 characters wide, so the box shows only its blank start.
static FLOAT64 HOSTCALL approach_callouts(ELEMENT_STRING* element)
{
    localizer_alive_callout();
    glideslope_alive_callout();
    gear_callout();
    outer_marker_callout();
    flare_events();
    landing_callout();
    rollout_events();
    format_string(element, "%300.0f", narrow(element->source_var[0].var_value.n));
    return 0.0;
}

static FAILURE_RECORD logic_failures[] = {
    {.key = 0, .action = 0, .reserved = nullptr},
};

static constinit ELEMENT_STRING logic = {
    .header = {
        .element_type = ELEMENT_TYPE_STRING,
        .resource_id = -1,
        .position = {0, 0},
        .ofs = {0, 0},
        .gauge_header = &gauge_header,
        .next_element = nullptr,
        .failure_systems = logic_failures,
        .image_flags = drawn,
    },
    .source_var = {{.id = 0}, {.id = 0}, {.id = 0}},
    .source_var_cb = {approach_callouts},
    .img_size = {42, 10},
    .fg_color = 0x00FFFFFF,
    .bg_color = 0,
    .hilite_color = 0,
    .font_name = "Courier New",
    .font_weight = 100,
    .font_charset = DEFAULT_CHARSET,
    .draw_text_flags = 0,
    .max_string_length = 0x4240,
};

static constinit ELEMENT_HEADER* logic_list[] = {&logic.header, nullptr};

#include "callouts/callout_gauge.inc"

constinit GAUGEHDR gauge_header = gauge_header_of("approach_callouts", &root, mouse_list.rects, standard_frame);
const ModuleParts module_parts = parts_of(token_table, named_variables);
