// Weather radar: two stored weather pictures scrolling through a sector
// window while the aircraft moves, a sweeping beam line, a test pattern with
// a blinking TEST legend, and the wind. All of its state is seven published
// integers; clicks on PWR and the RANGE knob play a click.
#include "frame/gauge.h"
#include "frame/token_rows.h"
#include "radar/weather_radar_layout.h"

// ---------------------------------------------------------------- state

static constinit UINT32 pwrbtn = 0;    // 1 on; any other value is off
static constinit UINT32 rangpos = 0;   // 0 first range, 1 second range, 2 TEST
static constinit UINT32 movement = 0;  // picture scroll, 0 .. last_movement
static constinit UINT32 beampos = 0;   // beam angle, 0 .. 60
static constinit UINT32 beamdir = 0;   // step per update: 1, 0 or 0xFFFFFFFF (-1)
static constinit UINT32 timer1 = 0;    // token 1 at which test phase 1 ends; 0 idle
static constinit UINT32 timer2 = 0;    // token 1 at which test phase 2 ends; 0 idle

static const NamedVariable named_variables[] = {
    {.variable = &pwrbtn, .name = "pwrbtn", .reset_by_first_draw = true},
    {.variable = &rangpos, .name = "rangpos", .reset_by_first_draw = true},
    {.variable = &movement, .name = "movement", .reset_by_first_draw = true},
    {.variable = &beampos, .name = "beampos", .reset_by_first_draw = true},
    {.variable = &beamdir, .name = "beamdir", .reset_by_first_draw = true},
    {.variable = &timer1, .name = "timer1", .reset_by_first_draw = true},
    {.variable = &timer2, .name = "timer2", .reset_by_first_draw = true},
};

enum class Token : UINT32 { airspeed, tick, count };
static constinit MODULE_VAR tokens[] = {
    {.id = AIRSPEED},  // airspeed: the picture scrolls above scroll_speed
    {.id = TICK18},    // tick counter timing the test phases
};
static MODULE_VAR& airspeed = token_row(tokens, Token::airspeed);
static MODULE_VAR& tick = token_row(tokens, Token::tick);

static constexpr FLOAT64 scroll_speed = 50;
static constexpr UINT32 last_movement = 5639;
static constexpr FLOAT64 test_phase_ticks = 18;
static constexpr UINT32 beam_right_end = 59;  // above this the beam turns left
static constexpr FLOAT64 beam_decay = 50;
static constexpr UINT32 range_test = 2;

static bool powered(void)
{
    return pwrbtn == 1;
}

// Truncates toward zero into 32 bits, wrapping as the 32-bit target's
// conversion does instead of leaving out-of-range values undefined.
static UINT32 truncated(FLOAT64 value)
{
    if (!(value > -9.0e18 && value < 9.0e18))
        return 0;
    return (UINT32)(int64_t)value;
}

// ---------------------------------------------------------------- per update

static void scroll_picture(void)
{
    if (airspeed.var_value.n > scroll_speed)
        ++movement;
    if (movement > last_movement)
        movement = 0;
}

// The beam steps in its last direction; it never wraps below 0.
static void step_beam(void)
{
    int64_t next = (int64_t)beampos + (SINT32)beamdir;
    beampos = next < 0 ? 0 : (UINT32)next;
}

static void run_test_sequencer(void)
{
    const FLOAT64 now = tick.var_value.n;
    if (powered() && rangpos == range_test && timer1 == 0 && timer2 == 0)
        timer1 = truncated(now + test_phase_ticks);
    if (timer1 != 0 && (FLOAT64)timer1 == now) {
        timer1 = 0;
        timer2 = truncated(now + test_phase_ticks);
    }
    if (timer2 != 0 && (FLOAT64)timer2 == now)
        timer2 = 0;
}

static void radar_per_update(void)
{
    scroll_picture();
    step_beam();
    run_test_sequencer();
}

// ---------------------------------------------------------------- callbacks

// Powered, the beam stands where the update stepped it; unpowered it falls
// back a fiftieth of the way towards the needle's own input each update.
static FLOAT64 HOSTCALL beam_line(ELEMENT_NEEDLE* e)
{
    FLOAT64 target;
    if (powered()) {
        show_element(&e->header);
        target = beampos;
    } else {
        hide_element(&e->header);
        target = e->source_var.var_value.n;
    }
    if (beampos > beam_right_end)
        beamdir = (UINT32)-1;
    if (beampos == 0)
        beamdir = 1;
    beampos = truncated(beampos + (target - beampos) / beam_decay);
    if (rangpos == range_test)
        hide_element(&e->header);
    return beampos;
}

static FLOAT64 HOSTCALL picture_x(ELEMENT_MOVING_IMAGE* e)
{
    return e->source_var_x.var_value.n;
}

static FLOAT64 HOSTCALL first_range_picture_y(ELEMENT_MOVING_IMAGE* e)
{
    show_if(&e->header, powered() && rangpos == 0);
    return movement;
}

static FLOAT64 HOSTCALL second_range_picture_y(ELEMENT_MOVING_IMAGE* e)
{
    show_if(&e->header, powered() && rangpos == 1);
    return movement;
}

static FLOAT64 HOSTCALL test_pattern(ELEMENT_ICON* e)
{
    show_if(&e->header, powered() && rangpos == range_test);
    return e->source_var.var_value.n;
}

static FLOAT64 HOSTCALL range_knob(ELEMENT_ICON* e)
{
    show_element(&e->header);
    return rangpos;
}

static FLOAT64 HOSTCALL power_button(ELEMENT_ICON* e)
{
    show_element(&e->header);
    return pwrbtn;
}

// The wide field pushes the number out of the box: only the label shows.
static void legend(ELEMENT_STRING* e, const char* format, bool shown)
{
    show_if(&e->header, shown);
    format_string(e, format, narrow(e->source_var[0].var_value.n));
}

static FLOAT64 HOSTCALL test_phase1_legend(ELEMENT_STRING* e)
{
    legend(e, "TEST%200.0f", timer1 != 0);
    return 0.0;
}

static FLOAT64 HOSTCALL test_phase2_legend(ELEMENT_STRING* e)
{
    legend(e, "TEST%200.0f", timer2 != 0);
    return 0.0;
}

static FLOAT64 HOSTCALL wind_legend(ELEMENT_STRING* e)
{
    legend(e, "WIND%200.0f", powered());
    return 0.0;
}

// Three digits, the degree sign of the Windows code page, a slash.
static FLOAT64 HOSTCALL wind_direction(ELEMENT_STRING* e)
{
    legend(e, "%03.0f\xB0/", powered());
    return 0.0;
}

static FLOAT64 HOSTCALL wind_speed(ELEMENT_STRING* e)
{
    legend(e, "%02.0f", powered());
    return 0.0;
}

// ---------------------------------------------------------------- elements

static FAILURE_RECORD failures[12][1] = {};

// Text colour and font of a group of strings.
static constexpr TextLook test_look = {.colour = 0x000080FF, .font = "Quartz", .weight = 100};  // orange
static constexpr TextLook wind_look = {.colour = 0x0000FF00, .font = "Arial Narrow", .weight = 100};  // green

// The picture runs from 5640 down to 0 as movement counts up; x stands.
static constexpr ELEMENT_MOVING_IMAGE picture_strip(ID bitmap, MOVING_IMAGE_CALLBACK y_callback,
                                                    ELEMENT_HEADER** next, FAILURE_RECORD* failure_list)
{
    return ELEMENT_MOVING_IMAGE{
        .header = element_header(ELEMENT_TYPE_MOVING_IMAGE, bitmap, radar_scope_position, {0, 0}, drawn_luminous, next,
                                 failure_list),
        .source_var_x = {.id = 0},
        .source_var_x_cb = picture_x,
        .min_x = 0,
        .max_x = 0,
        .source_var_y = {.id = 0},
        .source_var_y_cb = y_callback,
        .min_y = 5640,
        .max_y = 0,
    };
}

// The tree, last element first: each names the list of the one after it.
static constinit ELEMENT_ICON power_button_icon =
    icon_element({.bitmap = radar_power_button.id, .position = radar_power_button_position, .image_flags = drawn,
                  .frames = 2, .callback = power_button},
                 nullptr, failures[11]);
static constinit ELEMENT_HEADER* power_button_list[] = {&power_button_icon.header, nullptr};

static constinit ELEMENT_STRING wind_speed_text =
    text_element({156, 223}, {142, 16}, AMBIENT_WIND_VEL, wind_speed, wind_look, power_button_list, failures[10]);
static constinit ELEMENT_HEADER* wind_speed_list[] = {&wind_speed_text.header, nullptr};

static constinit ELEMENT_STRING wind_direction_text =
    text_element({125, 223}, {173, 16}, AMBIENT_WIND_DIR, wind_direction, wind_look, wind_speed_list, failures[9]);
static constinit ELEMENT_HEADER* wind_direction_list[] = {&wind_direction_text.header, nullptr};

static constinit ELEMENT_STRING wind_legend_text =
    text_element({133, 205}, {165, 16}, 0, wind_legend, wind_look, wind_direction_list, failures[8]);
static constinit ELEMENT_HEADER* wind_legend_list[] = {&wind_legend_text.header, nullptr};

static constinit ELEMENT_STRING test_phase2_text =
    text_element({124, 62}, {174, 38}, 0, test_phase2_legend, test_look, wind_legend_list, failures[7]);
static constinit ELEMENT_HEADER* test_phase2_list[] = {&test_phase2_text.header, nullptr};

static constinit ELEMENT_STRING test_phase1_text =
    text_element({124, 62}, {174, 38}, 0, test_phase1_legend, test_look, test_phase2_list, failures[6]);
static constinit ELEMENT_HEADER* test_phase1_list[] = {&test_phase1_text.header, nullptr};

// Value 0 at the left end of the arc, 60 at the right.
static NONLINEARITY beam_table[] = {
    {.pt = {50, 92}, .value = 0, .degrees = 0},
    {.pt = {91, 67}, .value = 15, .degrees = 0},
    {.pt = {149, 54}, .value = 30, .degrees = 0},
    {.pt = {202, 64}, .value = 45, .degrees = 0},
    {.pt = {246, 89}, .value = 60, .degrees = 0},
};

static constinit ELEMENT_NEEDLE beam_needle =
    needle_element({.bitmap = radar_beam.id, .centre = radar_beam_centre, .pivot = {0, 3}, .source_token = 0,
                    .table = beam_table, .table_rows = count_of(beam_table), .callback = beam_line,
                    .image_flags = drawn},
                   test_phase1_list, failures[5]);
static constinit ELEMENT_HEADER* beam_needle_list[] = {&beam_needle.header, nullptr};

// Two frames declared; only the first has a bitmap.
static constinit ELEMENT_ICON test_pattern_icon =
    icon_element({.bitmap = radar_test_pattern.id, .position = radar_scope_position, .image_flags = drawn_luminous,
                  .frames = 2, .callback = test_pattern},
                 beam_needle_list, failures[4]);
static constinit ELEMENT_HEADER* test_pattern_list[] = {&test_pattern_icon.header, nullptr};

static constinit ELEMENT_MOVING_IMAGE second_range_picture =
    picture_strip(radar_far_picture.id, second_range_picture_y, test_pattern_list, failures[3]);
static constinit ELEMENT_HEADER* second_range_picture_list[] = {&second_range_picture.header, nullptr};

static constinit ELEMENT_MOVING_IMAGE first_range_picture =
    picture_strip(radar_near_picture.id, first_range_picture_y, second_range_picture_list, failures[2]);
static constinit ELEMENT_HEADER* first_range_picture_list[] = {&first_range_picture.header, nullptr};

static constinit ELEMENT_ICON range_knob_icon =
    icon_element({.bitmap = radar_range_knob.id, .position = radar_range_knob_position, .image_flags = drawn,
                  .frames = 3, .callback = range_knob},
                 first_range_picture_list, failures[1]);
static constinit ELEMENT_HEADER* range_knob_list[] = {&range_knob_icon.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE face =
    background_image(radar_face.id, drawn_luminous, range_knob_list, failures[0]);

static constinit ELEMENT_HEADER* root = &face.header;

// ---------------------------------------------------------------- mouse

static void click(void)
{
    play_wave("sound\\click2.wav");
}

static BOOL32 HOSTCALL power_click(PIXPOINT*, FLAGS32)
{
    pwrbtn = pwrbtn == 0 ? 1 : 0;
    click();
    return FALSE;
}

static BOOL32 HOSTCALL first_range_click(PIXPOINT*, FLAGS32)
{
    rangpos = 0;
    click();
    return FALSE;
}

static BOOL32 HOSTCALL second_range_click(PIXPOINT*, FLAGS32)
{
    rangpos = 1;
    click();
    return FALSE;
}

static BOOL32 HOSTCALL test_click(PIXPOINT*, FLAGS32)
{
    rangpos = range_test;
    click();
    return FALSE;
}

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Radar"),
    mouse_child({14, 4, 27, 40}, CURSOR_HAND, MOUSE_LEFTSINGLE, power_click),
    mouse_child({17, 222, 18, 17}, CURSOR_HAND, MOUSE_LEFTSINGLE, first_range_click),
    mouse_child({46, 222, 23, 15}, CURSOR_HAND, MOUSE_LEFTSINGLE, second_range_click),
    mouse_child({59, 246, 23, 16}, CURSOR_HAND, MOUSE_LEFTSINGLE, test_click),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("weather_radar", &root, mouse_rects, standard_frame);

const ModuleParts module_parts = parts_of(tokens, named_variables, radar_per_update);
