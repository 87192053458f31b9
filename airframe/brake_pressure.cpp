// Brake pressure: a dial with one needle on each side, both moving slowly.
// On every update a needle goes a tenth of the way that remains to its
// target and keeps its new value, a whole number, in a published integer.
// The left needle heads for 3800 while the left brake (token 320) stands at
// 100 or more and for 0 otherwise; the right one heads for the brake
// indication (token 322) held within 0 to 16384. Neither needle reads the
// token 732 it carries. No sound library: the frame without sound binding.
#include "airframe/brake_pressure_layout.h"
#include "airframe/token_picture.h"
#include "frame/token_rows.h"

static constinit UINT32 ndlslowl_value = 0;  // left needle, 0 .. 16384
static constinit UINT32 ndlslowr_value = 0;  // right needle, 0 .. 16384

static const NamedVariable named_variables[] = {
    {.variable = &ndlslowl_value, .name = "ndlslowl", .reset_by_first_draw = true},
    {.variable = &ndlslowr_value, .name = "ndlslowr", .reset_by_first_draw = true},
};

enum class Token : UINT32 { left_brake, right_brake, count };
static constinit MODULE_VAR tokens[] = {
    {.id = BRAKES_LEFT_POS},   // left brake
    {.id = BRAKES_RIGHT_POS},  // right brake: looked up, read by nothing
};
static MODULE_VAR& left_brake = token_row(tokens, Token::left_brake);

static constexpr FLOAT64 left_pressed = 100;
static constexpr FLOAT64 left_pressure_target = 3800;
static constexpr FLOAT64 right_full_scale = 16384;

// The low 32 bits of the value truncated toward zero. Beyond the 64-bit
// range, and for a value that is not a number, the conversion yields the
// integer-indefinite 0x8000000000000000, whose low bits are 0.
static UINT32 low_bits_truncated(FLOAT64 value)
{
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return 0;
    return (UINT32)(int64_t)value;
}

// A tenth of the remaining way per call. The truncation stops a rising
// needle short of its target; a falling one reaches it.
static FLOAT64 slow_step(UINT32* needle, FLOAT64 target)
{
    const FLOAT64 now = *needle;
    *needle = low_bits_truncated(now + (target - now) / 10);
    return *needle;
}

static FLOAT64 HOSTCALL left_pressure(ELEMENT_NEEDLE* needle)
{
    mark_shown(&needle->header);
    // Not a number counts as released.
    const FLOAT64 target = left_brake.var_value.n >= left_pressed ? left_pressure_target : 0;
    return slow_step(&ndlslowl_value, target);
}

static FLOAT64 HOSTCALL right_pressure(ELEMENT_NEEDLE* needle)
{
    mark_shown(&needle->header);
    return slow_step(&ndlslowr_value, limit(needle->source_var.var_value.n, 0, right_full_scale));
}

// Both needles use the one needle bitmap.
struct BrakeNeedle {
    PIXPOINT centre;
    ID source_token;
    NONLINEARITY* table;
    UINT32 rows;
    NEEDLE_CALLBACK callback;
};

constexpr ELEMENT_NEEDLE brake_needle(BrakeNeedle needle, ELEMENT_HEADER** child, FAILURE_RECORD* failures)
{
    return needle_element({.bitmap = brake_pressure_needle.id, .centre = needle.centre, .pivot = brake_needle_pivot,
                           .source_token = needle.source_token, .table = needle.table, .table_rows = needle.rows,
                           .callback = needle.callback, .image_flags = drawn},
                          child, failures);
}

// The tree in drawing order is face, the face again as an icon, left
// needle, right needle; each is declared after its child.
static FAILURE_RECORD failures[4][1] = {};

static constinit ELEMENT_NEEDLE right_needle = brake_needle(
    {.centre = right_needle_centre, .source_token = BRAKE_IND, .table = right_needle_table,
     .rows = count_of(right_needle_table), .callback = right_pressure},
    nullptr, failures[3]);
static constinit ELEMENT_HEADER* right_needle_list[] = {&right_needle.header, nullptr};

static constinit ELEMENT_NEEDLE left_needle = brake_needle(
    {.centre = left_needle_centre, .source_token = HYDRAULICS1_PRESSURE_PSF, .table = left_needle_table,
     .rows = count_of(left_needle_table), .callback = left_pressure},
    right_needle_list, failures[2]);
static constinit ELEMENT_HEADER* left_needle_list[] = {&left_needle.header, nullptr};

// Token 0 keeps it on frame 0, the face; the module holds no second frame.
static constinit ELEMENT_ICON face_again = icon_element(
    {.bitmap = brake_pressure_face.id, .position = {0, 0}, .image_flags = drawn, .source_token = 0, .frames = 2,
     .callback = pass_through<ELEMENT_ICON>},
    left_needle_list, failures[1]);
static constinit ELEMENT_HEADER* face_again_list[] = {&face_again.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE face =
    background_image(brake_pressure_face.id, drawn, face_again_list, failures[0]);
static constinit ELEMENT_HEADER* root = &face.header;

static constinit PlainMouseList mouse_list = plain_mouse_list();

constinit GAUGEHDR gauge_header = gauge_header_of("brake_pressure", &root, mouse_list.rects, frame_without_sound_binding);

const ModuleParts module_parts = parts_of(tokens, named_variables);
