// Take-off callouts: 80 knots, V1 and rotate on the roll, then gear up,
// gear up and locked, and flaps up in the climb. Shows nothing; the logic
// runs in the callback of an icon element on every update.
#include "callouts/callout_layout.h"
#include "frame/gauge.h"
#include "frame/token_rows.h"

enum class Token : UINT32 {
    barometric_altitude,
    low_height_warning,
    radio_height,
    north_velocity,
    engine_n1,
    vertical_speed,
    nose_gear,
    left_gear,
    right_gear,
    on_ground,
    speed,
    flaps,
    no_variable,
    east_velocity,
    vertical_ground_velocity,
    count,
};
static MODULE_VAR token_table[] = {
    {.id = ALT_FROM_BAROMETRIC_PRESSURE},  // looked up, never read
    {.id = LOW_HEIGHT_WARNING},            // looked up, never read
    {.id = RADIO_HEIGHT},                  // radio height, metres
    {.id = NORTH_VELOCITY},                // looked up, never read
    {.id = TURB_ENGINE_1_CORRECTED_N1},    // engine 1 N1
    {.id = VERTICAL_VELOCITY},             // vertical speed
    {.id = GEAR_POS_NOSE},                 // nose gear
    {.id = GEAR_POS_LEFT},                 // left gear
    {.id = GEAR_POS_RIGHT},                // right gear
    {.id = AIRCRAFT_ON_GROUND},            // on the ground
    {.id = AIRSPEED},                      // airspeed
    {.id = FLAPS_POS_LEFT},                // flaps
    {.id = 0},                             // no variable; never read
    {.id = EAST_VELOCITY},                 // looked up, never read
    {.id = VERTICAL_GROUND_VELOCITY},      // looked up, never read
};

static constinit FLOAT64& radio_height = token_row(token_table, Token::radio_height).var_value.n;
static constinit FLOAT64& engine_n1 = token_row(token_table, Token::engine_n1).var_value.n;
static constinit FLOAT64& vertical_speed = token_row(token_table, Token::vertical_speed).var_value.n;
static constinit FLOAT64& nose_gear = token_row(token_table, Token::nose_gear).var_value.n;
static constinit FLOAT64& left_gear = token_row(token_table, Token::left_gear).var_value.n;
static constinit FLOAT64& right_gear = token_row(token_table, Token::right_gear).var_value.n;
static constinit FLOAT64& on_ground = token_row(token_table, Token::on_ground).var_value.n;
static constinit FLOAT64& speed = token_row(token_table, Token::speed).var_value.n;
static constinit FLOAT64& flaps = token_row(token_table, Token::flaps).var_value.n;

// Which speed callout may come next: 0 for 80 knots and rotate, 1 for V1.
// Also the icon's frame.
static constinit SINT32 speed_callout_stage = 0;
// Latches: 0 until the callout has played.
static constinit UINT32 gearcall = 0;
static constinit UINT32 gear_lock_called = 0;
static constinit UINT32 flapconf = 0;

static const NamedVariable named_variables[] = {
    {.variable = &gearcall, .name = "gearcall", .reset_by_first_draw = true},
    {.variable = &flapconf, .name = "flapconf", .reset_by_first_draw = true},
};

static void first_draw(void)
{
    speed_callout_stage = 0;
    gear_lock_called = 0;
}

static void eighty_knots_callout(SINT32 stage_on_entry)
{
    if (stage_on_entry == 0 && on_ground == 1 && speed > 78 && speed < 85 && engine_n1 > 60) {
        play_wave("sound\\gv80k.wav");
        speed_callout_stage = 1;
    }
}

static void v1_callout(void)
{
    if (speed_callout_stage == 1 && on_ground == 1 && speed > 120 && speed < 130 && engine_n1 > 60) {
        play_wave("sound\\gvv1.wav");
        speed_callout_stage = 0;
    }
}

static void rotate_callout(void)
{
    if (speed_callout_stage == 0 && on_ground == 1 && speed > 140 && speed < 145 && engine_n1 > 60) {
        play_wave("sound\\gvrotate.wav");
        speed_callout_stage = 1;
    }
}

// Past the rotate window the cycle starts over, whatever else holds.
static void stage_reset(void)
{
    if (speed > 155 && speed < 160)
        speed_callout_stage = 0;
}

static void gear_up_call(void)
{
    if (gearcall == 0 && feet(radio_height) > 100 && vertical_speed * 60 > 300 && left_gear > 16000) {
        play_wave("sound\\posclbgearupcall.wav");
        gearcall = 1;
    }
}

static void gear_up_lock_callout(void)
{
    if (gear_lock_called == 0 && gearcall == 1 && nose_gear == 0 && left_gear == 0 && right_gear == 0 &&
        vertical_speed > 0) {
        play_wave("sound\\gvgruplock.wav");
        gear_lock_called = 1;
    }
}

static void flaps_up_callout(void)
{
    if (flapconf == 0 && gear_lock_called == 1 && flaps == 0) {
        play_wave("sound\\gvflpupset.wav");
        flapconf = 1;
    }
}

// Shows the stage the call found, even when the call changes it.
static FLOAT64 HOSTCALL takeoff_callouts(ELEMENT_ICON*)
{
    const SINT32 stage_on_entry = speed_callout_stage;
    eighty_knots_callout(stage_on_entry);
    v1_callout();
    rotate_callout();
    stage_reset();
    gear_up_call();
    gear_up_lock_callout();
    flaps_up_callout();
    return (FLOAT64)stage_on_entry;
}

static FAILURE_RECORD logic_failures[] = {
    {.key = 0, .action = 0, .reserved = nullptr},
};

// Frame 0 is the background's bitmap; frame 1 is not in the module: stage 1
// draws nothing.
static constinit ELEMENT_ICON logic = {
    .header = {
        .element_type = ELEMENT_TYPE_ICON,
        .resource_id = callout_background.id,
        .position = {0, 0},
        .ofs = {0, 0},
        .gauge_header = &gauge_header,
        .next_element = nullptr,
        .failure_systems = logic_failures,
        .image_flags = drawn,
    },
    .source_var = {.id = 0},
    .source_var_cb = takeoff_callouts,
    .switch_type = ICON_SWITCH_TYPE_STEP_TO,
    .scale = 0.0,
    .offset = 0,
    .num_icons = 2,
};

static constinit ELEMENT_HEADER* logic_list[] = {&logic.header, nullptr};

#include "callouts/callout_gauge.inc"

constinit GAUGEHDR gauge_header = gauge_header_of("takeoff_callouts", &root, mouse_list.rects, standard_frame);
const ModuleParts module_parts = parts_of(token_table, named_variables, nullptr, first_draw);
