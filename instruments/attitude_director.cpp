// Attitude director: the pitch-and-bank ball behind a fixed face, the bank
// pointer, the rising runway, the glideslope, localizer and fast/slow
// pointers, and the flight director's two command bars. A pure indicator:
// every picture is taken afresh from the host's tokens on every update.
#include "frame/gauge.h"
#include "frame/token_rows.h"
#include "instruments/attitude_director_layout.h"

// ---------------------------------------------------------------- tokens

enum class Token : UINT32 { bank, flight_director, pitch, airspeed, selected_airspeed, count };
// Rows are listed in the order of Token's enumerators, and the references below fetch each row by
// its enumerator. Adding a token therefore means adding an enumerator before count and a row at
// the same place.
static constinit MODULE_VAR tokens[] = {
    {.id = ATTITUDE_INDICATOR_BANK_DEGREES},   // bank
    {.id = FLIGHT_DIRECTOR_ACTIVE},            // flight director on: the command bars show at exactly 1
    {.id = ATTITUDE_INDICATOR_PITCH_DEGREES},  // pitch
    {.id = AIRSPEED},                          // airspeed
    {.id = AUTOPILOT_AIRSPEED_HOLD_VAR},       // selected airspeed
};
// These references read the values the host writes into the table. Bank and pitch feed the command
// bars, airspeed and selected airspeed feed the speed pointer, and flight_director decides whether
// the bars show.
static const MODULE_VAR& bank = token_row(tokens, Token::bank);
static const MODULE_VAR& flight_director = token_row(tokens, Token::flight_director);
static const MODULE_VAR& pitch = token_row(tokens, Token::pitch);
static const MODULE_VAR& airspeed = token_row(tokens, Token::airspeed);
static const MODULE_VAR& selected_airspeed = token_row(tokens, Token::selected_airspeed);

// The ball never moves past ±40 degrees of pitch. Bank stops at ±60, which are the end values of
// bank_scale. The runway shows from 200 feet down.
static constexpr FLOAT64 pitch_travel = 40;
static constexpr FLOAT64 bank_travel = 60;
static constexpr FLOAT64 runway_in_view_feet = 200;
static constexpr FLOAT64 speed_travel = adi_speed_travel;

static bool command_bars_shown(void)
{
    // The test is exact equality, so 0.5, 2 or any value other than 1.0 hides both bars.
    return flight_director.var_value.n == 1.0;
}

// Shown and hidden are decided afresh on every call; bit 0x4 is set on
// every call, whichever way it goes.
static void show_when(ELEMENT_HEADER* element, bool visible)
{
    mark_shown(element);
    show_if(element, visible);
}

// ---------------------------------------------------------------- callbacks

static FLOAT64 HOSTCALL ball_y(ELEMENT_SPRITE* e)
{
    mark_shown(&e->header);
    // A pitch of 55 comes back as 40. The record's scale_y is adi_pitch_scale, the same factor the
    // ball art spaces its pitch ladder by.
    return limit(e->source_var_y.var_value.n, -pitch_travel, pitch_travel);
}

static FLOAT64 HOSTCALL ball_rotation(ELEMENT_SPRITE* e)
{
    // The bank is clamped here, and the record's scale_0 of -1 turns the ball against the bank.
    mark_shown(&e->header);
    return limit(e->source_var_0.var_value.n, -bank_travel, bank_travel);
}

static FLOAT64 HOSTCALL bank_pointer(ELEMENT_NEEDLE* e)
{
    mark_shown(&e->header);
    // The clamp keeps the value inside bank_scale's lowest and highest rows.
    return limit(e->source_var.var_value.n, -bank_travel, bank_travel);
}

// The runway's height in feet, from the radio height in metres.
static FLOAT64 runway_height(ELEMENT_SLIDER* e)
{
    return feet(e->source_var_y.var_value.n);
}

static FLOAT64 HOSTCALL runway_x(ELEMENT_SLIDER* e)
{
    // The test is written as not-above rather than at-or-below, so a NaN height leaves the runway
    // shown. runway_y makes the same test, so both axes agree.
    show_when(&e->header, !(runway_height(e) > runway_in_view_feet));
    return e->source_var_x.var_value.n;
}

static FLOAT64 HOSTCALL runway_y(ELEMENT_SLIDER* e)
{
    const FLOAT64 h = runway_height(e);
    show_when(&e->header, !(h > runway_in_view_feet));
    // The height goes out in feet. With the record's scale_y of 0.375, a height of 200 feet comes
    // to 75.
    return h;
}

// The aircraft symbol and the deviation pointers take their inputs as
// they come.
static constexpr SLIDER_CALLBACK own_x = shown_x_value<ELEMENT_SLIDER>;
static constexpr SLIDER_CALLBACK own_y = shown_y_value<ELEMENT_SLIDER>;

static FLOAT64 HOSTCALL command_bar_x(ELEMENT_SLIDER* e)
{
    // The bars' unused axes still set visibility, so each axis of a bar agrees on whether it is
    // shown.
    show_when(&e->header, command_bars_shown());
    return e->source_var_x.var_value.n;
}

static FLOAT64 HOSTCALL command_bar_y(ELEMENT_SLIDER* e)
{
    show_when(&e->header, command_bars_shown());
    return e->source_var_y.var_value.n;
}

// Commanded bank less bank, without limit.
static FLOAT64 HOSTCALL roll_command_x(ELEMENT_SLIDER* e)
{
    show_when(&e->header, command_bars_shown());
    // With a commanded bank of 20 and a bank of 15, this returns 5, which the roll bar's scale_x
    // of 2.175 then multiplies.
    return e->source_var_x.var_value.n - bank.var_value.n;
}

// Commanded pitch less pitch, without limit.
static FLOAT64 HOSTCALL pitch_command_y(ELEMENT_SLIDER* e)
{
    show_when(&e->header, command_bars_shown());
    return e->source_var_y.var_value.n - pitch.var_value.n;
}

// Fast above the selected speed moves the pointer up towards F.
static FLOAT64 HOSTCALL speed_pointer_y(ELEMENT_SLIDER* e)
{
    mark_shown(&e->header);
    // With an airspeed of 250 and a selected speed of 235, this returns 15. The record's negative
    // scale_y moves the pointer up by that much. Any difference beyond speed_travel stops at the
    // end of the scale.
    return limit(airspeed.var_value.n - selected_airspeed.var_value.n, -speed_travel, speed_travel);
}

// ---------------------------------------------------------------- elements

static FAILURE_RECORD failures[10][1] = {};

// Holds one slider axis. An axis that never moves gives token 0 and scale 0.
struct SliderAxis {
    ID token;
    FLOAT64 scale;
    SLIDER_CALLBACK callback;
};

// Each slider is built with zero offset and the drawn flag, and its header points back at
// gauge_header.
static constexpr ELEMENT_SLIDER slider(ID bitmap, PIXPOINT position, SliderAxis x, SliderAxis y,
                                       ELEMENT_HEADER** next, FAILURE_RECORD* failure_list)
{
    return ELEMENT_SLIDER{
        .header = {.element_type = ELEMENT_TYPE_SLIDER, .resource_id = bitmap, .position = position,
                   .ofs = {0, 0}, .gauge_header = &gauge_header, .next_element = next,
                   .failure_systems = failure_list, .image_flags = drawn},
        .source_var_x = {.id = x.token},
        .source_var_x_cb = x.callback,
        .scale_x = x.scale,
        .source_var_y = {.id = y.token},
        .source_var_y_cb = y.callback,
        .scale_y = y.scale,
    };
}

// The tree, last element first: each names the list of the one after it.
static constinit ELEMENT_SLIDER speed_pointer =
    slider(adi_speed_pointer.id, adi_speed_pointer_position, {.token = 0, .scale = 0, .callback = own_x},
           {.token = 0, .scale = -adi_speed_scale, .callback = speed_pointer_y}, nullptr, failures[9]);
// Each list holds one element and ends in nullptr. The speed pointer's own next is nullptr, which
// ends the chain.
static constinit ELEMENT_HEADER* speed_pointer_list[] = {&speed_pointer.header, nullptr};

static constinit ELEMENT_SLIDER pitch_command_bar =
    slider(adi_pitch_command_bar.id, adi_pitch_command_bar_position, {.token = 0, .scale = 0, .callback = command_bar_x},
           {.token = FLIGHT_DIRECTOR_PITCH, .scale = -1.6, .callback = pitch_command_y}, speed_pointer_list,
           failures[8]);
// The negative scale moves the bar up when the commanded pitch is above the pitch.
static constinit ELEMENT_HEADER* pitch_command_bar_list[] = {&pitch_command_bar.header, nullptr};

static constinit ELEMENT_SLIDER roll_command_bar =
    slider(adi_roll_command_bar.id, adi_roll_command_bar_position,
           {.token = FLIGHT_DIRECTOR_BANK, .scale = 2.175, .callback = roll_command_x},
           {.token = 0, .scale = 0, .callback = command_bar_y}, pitch_command_bar_list, failures[7]);
static constinit ELEMENT_HEADER* roll_command_bar_list[] = {&roll_command_bar.header, nullptr};

// The art puts the outer dots at 127 × adi_localizer_scale, so a needle value of ±127 reaches the
// outer dot.
static constinit ELEMENT_SLIDER localizer_pointer =
    slider(adi_localizer_pointer.id, adi_localizer_pointer_position,
           {.token = VOR1_NEEDLE, .scale = adi_localizer_scale, .callback = own_x},
           {.token = 0, .scale = 0, .callback = own_y}, roll_command_bar_list, failures[6]);
static constinit ELEMENT_HEADER* localizer_pointer_list[] = {&localizer_pointer.header, nullptr};

// The outer glideslope dots sit at 119 × adi_glideslope_scale, so a value of ±119 reaches them.
static constinit ELEMENT_SLIDER glideslope_pointer =
    slider(adi_glideslope_pointer.id, adi_glideslope_pointer_position, {.token = 0, .scale = 0, .callback = own_x},
           {.token = VOR1_GS_NEEDLE, .scale = adi_glideslope_scale, .callback = own_y}, localizer_pointer_list,
           failures[5]);
static constinit ELEMENT_HEADER* glideslope_pointer_list[] = {&glideslope_pointer.header, nullptr};

// Both axes are fixed, so the symbol stays at its position.
static constinit ELEMENT_SLIDER aircraft_symbol =
    slider(adi_aircraft_symbol.id, adi_aircraft_symbol_position, {.token = 0, .scale = 0, .callback = own_x},
           {.token = 0, .scale = 0, .callback = own_y}, glideslope_pointer_list, failures[4]);
static constinit ELEMENT_HEADER* aircraft_symbol_list[] = {&aircraft_symbol.header, nullptr};

static constinit ELEMENT_SLIDER runway_symbol =
    slider(adi_runway.id, adi_runway_position, {.token = 0, .scale = 0, .callback = runway_x},
           {.token = RADIO_HEIGHT, .scale = 0.375, .callback = runway_y}, aircraft_symbol_list, failures[3]);
static constinit ELEMENT_HEADER* runway_symbol_list[] = {&runway_symbol.header, nullptr};

// bank_scale is not sorted by value. The art's bank_direction sorts a copy before it interpolates,
// so it draws marks at the same points the needle uses.
static constinit ELEMENT_NEEDLE bank_pointer_needle = {
    .header = {.element_type = ELEMENT_TYPE_NEEDLE, .resource_id = adi_bank_pointer.id, .position = adi_bank_pointer_centre,
               .ofs = adi_bank_pointer_pivot, .gauge_header = &gauge_header, .next_element = runway_symbol_list,
               .failure_systems = failures[2], .image_flags = drawn},
    .source_var = {.id = ATTITUDE_INDICATOR_BANK_DEGREES},
    .source_var_cb = bank_pointer,
    .nonlinearity_table = bank_scale,
    .nonlinearity_table_size = count_of(bank_scale),
    .max_degrees_per_tick = 0,
};
static constinit ELEMENT_HEADER* bank_pointer_list[] = {&bank_pointer_needle.header, nullptr};

// Seen through its mask, the id after the ball's, which no record names.
static constinit ELEMENT_SPRITE ball = {
    .header = {.element_type = ELEMENT_TYPE_SPRITE, .resource_id = adi_ball.id, .position = {0, 0}, .ofs = adi_ball_centre,
               .gauge_header = &gauge_header, .next_element = bank_pointer_list, .failure_systems = failures[1],
               .image_flags = drawn_luminous},
    .source_var_x = {.id = 0},
    .source_var_x_cb = shown_x_value<ELEMENT_SPRITE>,
    .scale_x = 0,
    .source_var_y = {.id = ATTITUDE_INDICATOR_PITCH_DEGREES},
    .source_var_y_cb = ball_y,
    .scale_y = adi_pitch_scale,
    .source_var_0 = {.id = ATTITUDE_INDICATOR_BANK_DEGREES},
    .source_var_0_cb = ball_rotation,
    .scale_0 = -1,
    .texture_scale_x = 1.0f,
    .texture_scale_y = 1.0f,
};
static constinit ELEMENT_HEADER* ball_list[] = {&ball.header, nullptr};

// The face is the root of the chain. Its list leads to the ball, then the bank pointer, the
// runway, the aircraft symbol and the remaining pointers and bars.
static constinit ELEMENT_STATIC_IMAGE face = background_image(adi_face.id, drawn_luminous, ball_list, failures[0]);

static constinit ELEMENT_HEADER* root = &face.header;

// ---------------------------------------------------------------- gauge

static constinit PlainMouseList mouse_list = plain_mouse_list("Attitude indicator");

// Every element's header points back at this record.
constinit GAUGEHDR gauge_header = gauge_header_of("attitude_director", &root, mouse_list.rects, standard_frame);

// The token table goes to the host through the module's parts, so it can fill in the values that
// the callbacks read.
const ModuleParts module_parts = parts_of(tokens);
