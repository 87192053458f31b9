// The renderer's fixture: one element of every kind, each driven by its own
// token (render_fixture.h). Built as render_fixture, as
// render_fixture_unsorted (the needle's rows stored out of value order) and
// as render_fixture_plain (no artwork).
#include "frame/gauge.h"
#include "tests/sim/render/render_fixture.h"

using namespace render_fixture;

// The module's only token. needle_value reads its current value as the hide bits declared in
// render_fixture.h.
static MODULE_VAR module_tokens[] = {{.id = hide_token}};

// Applies the hide bits to the needle, then returns the needle token's value unchanged. Bit
// hide_needle (1) hides the needle itself through show_if. Bit hide_tree (2) sets
// IMAGE_HIDDEN_TREE on the needle's header. A value of 3 does both, and 0 undoes both.
static FLOAT64 HOSTCALL needle_value(ELEMENT_NEEDLE* e)
{
    // The token's double value is converted to an integer before its bits are tested, so a value
    // such as 2.7 tests as 2.
    const UINT32 hide = (UINT32)module_tokens[0].var_value.n;
    show_if(&e->header, !(hide & hide_needle));
    // The flag is cleared as well as set because the header keeps it between calls. Without the
    // else branch, a subtree hidden once would stay hidden after the bit is dropped.
    if (hide & hide_tree)
        e->header.image_flags |= IMAGE_HIDDEN_TREE;
    else
        e->header.image_flags &= ~IMAGE_HIDDEN_TREE;
    // The needle token's value passes through untouched, and the nonlinearity table then turns it
    // into a point on the dial.
    return e->source_var.var_value.n;
}

// Writes "TEST" followed by the text token's value with no decimals. In printf terms the number is
// right-aligned in a 200-character field, so the text has at least 204 characters, which is still
// under this element's max_string_length of 300.
static FLOAT64 HOSTCALL label_text(ELEMENT_STRING* e)
{
    format_string(e, "TEST%200.0f", e->source_var[0].var_value.n);
    return 0.0;
}

// Ignores any token and formats 0.0 with zero-padding to width 12, giving twelve zeros. That is
// too wide for the 30-pixel overflow box.
static FLOAT64 HOSTCALL overflow_text(ELEMENT_STRING* e)
{
    format_string(e, "%012.0f", 0.0);
    return 0.0;
}

// Rows of one record each. Every element's failure_systems points at the row for its place in the
// chain, from failures[0] for the root to failures[10] for the overflow text.
static FAILURE_RECORD failures[11][1] = {};

// The last element of the chain. It sets no next_element, so the chain ends here.
static constinit ELEMENT_STRING overflow_string = {
    .header = {.element_type = ELEMENT_TYPE_STRING, .resource_id = -1, .position = {overflow.x, overflow.y},
               .gauge_header = &gauge_header, .failure_systems = failures[10], .image_flags = 0x83},
    .source_var_cb = {overflow_text},
    .img_size = {overflow.width, overflow.height},
    .fg_color = rgb(text_white.r, text_white.g, text_white.b),
    .font_name = "Arial",
    .font_weight = 400,
    .font_charset = DEFAULT_CHARSET,
    .max_string_length = 32,
};
// Each list is a null-terminated array holding one element, and the element drawn before it points
// its next_element here. This is why the elements are defined in the reverse of drawing order:
// each must exist before its predecessor refers to it.
static constinit ELEMENT_HEADER* overflow_list[] = {&overflow_string.header, nullptr};

static constinit ELEMENT_STRING label_string = {
    .header = {.element_type = ELEMENT_TYPE_STRING, .resource_id = -1, .position = {label.x, label.y},
               .gauge_header = &gauge_header, .next_element = overflow_list, .failure_systems = failures[9],
               .image_flags = 0x83},
    .source_var = {{.id = text_token}},
    .source_var_cb = {label_text},
    .img_size = {label.width, label.height},
    .fg_color = rgb(text_white.r, text_white.g, text_white.b),
    .font_name = "Arial",
    .font_weight = 400,
    .font_charset = DEFAULT_CHARSET,
    .max_string_length = 300,
};
static constinit ELEMENT_HEADER* label_list[] = {&label_string.header, nullptr};

// ofs is (190 - 160, 80 - 50) = (30, 30), the texture centre measured from the window's corner.
// Three tokens drive x, y and rotation, each at scale 1.
static constinit ELEMENT_SPRITE sprite = {
    .header = {.element_type = ELEMENT_TYPE_SPRITE, .resource_id = sprite_bitmap,
               .position = {sprite_window.x, sprite_window.y},
               .ofs = {sprite_centre.x - sprite_window.x, sprite_centre.y - sprite_window.y}, .gauge_header = &gauge_header,
               .next_element = label_list, .failure_systems = failures[8], .image_flags = 0x83},
    .source_var_x = {.id = sprite_x_token}, .scale_x = 1.0,
    .source_var_y = {.id = sprite_y_token}, .scale_y = 1.0,
    .source_var_0 = {.id = sprite_rotation_token}, .scale_0 = 1.0,
    .texture_scale_x = 1.0f, .texture_scale_y = 1.0f,
};
static constinit ELEMENT_HEADER* sprite_list[] = {&sprite.header, nullptr};

// The x range maps 0 to 100. The y range is declared with min 100 and max 0, so it runs the other
// way.
static constinit ELEMENT_MOVING_IMAGE moving_image = {
    .header = {.element_type = ELEMENT_TYPE_MOVING_IMAGE, .resource_id = moving_bitmap,
               .position = {moving.x, moving.y}, .gauge_header = &gauge_header, .next_element = sprite_list,
               .failure_systems = failures[7], .image_flags = 0x83},
    .source_var_x = {.id = moving_x_token}, .min_x = moving_min_x, .max_x = moving_max_x,
    .source_var_y = {.id = moving_y_token}, .min_y = moving_min_y, .max_y = moving_max_y,
};
static constinit ELEMENT_HEADER* moving_list[] = {&moving_image.header, nullptr};

// Three icons are declared, but the artwork holds only icon_bitmap and icon_bitmap + 1. A red
// bitmap at icon_bitmap - 1 makes a negative index visible.
static constinit ELEMENT_ICON icon_record = {
    .header = {.element_type = ELEMENT_TYPE_ICON, .resource_id = icon_bitmap, .position = {icon.x, icon.y},
               .gauge_header = &gauge_header, .next_element = moving_list, .failure_systems = failures[6],
               .image_flags = 0x83},
    .source_var = {.id = icon_token},
    .switch_type = ICON_SWITCH_TYPE_STEP_TO,
    .num_icons = 3,
};
static constinit ELEMENT_HEADER* icon_list[] = {&icon_record.header, nullptr};

// The x token is scaled by 2 and the y token by 1.
static constinit ELEMENT_SLIDER slider_element = {
    .header = {.element_type = ELEMENT_TYPE_SLIDER, .resource_id = slider_bitmap, .position = {slider.x, slider.y},
               .gauge_header = &gauge_header, .next_element = icon_list, .failure_systems = failures[5],
               .image_flags = 0x83},
    .source_var_x = {.id = slider_x_token}, .scale_x = slider_scale_x,
    .source_var_y = {.id = slider_y_token}, .scale_y = slider_scale_y,
};
static constinit ELEMENT_HEADER* slider_list[] = {&slider_element.header, nullptr};

#ifdef UNSORTED_NEEDLE_TABLE
// The rows for values 10 and 20 are swapped, so the table is stored in value order 0, 20, 10.
static NONLINEARITY needle_table[] = {
    {.pt = {110, 60}, .value = 0, .degrees = 0},
    {.pt = {10, 60}, .value = 20, .degrees = 0},
    {.pt = {60, 10}, .value = 10, .degrees = 0},
};
#else
// Each row places a value 50 pixels from the pivot (60,60): 0 at (110,60) to the right, 10 at
// (60,10) above, and 20 at (10,60) to the left.
static NONLINEARITY needle_table[] = {
    {.pt = {110, 60}, .value = 0, .degrees = 0},
    {.pt = {60, 10}, .value = 10, .degrees = 0},
    {.pt = {10, 60}, .value = 20, .degrees = 0},
};
#endif

// The needle is the parent of everything drawn after it.
static constinit ELEMENT_NEEDLE needle = {
    .header = {.element_type = ELEMENT_TYPE_NEEDLE, .resource_id = needle_bitmap,
               .position = {needle_pivot.x, needle_pivot.y}, .ofs = {0, needle_width / 2},
               .gauge_header = &gauge_header, .next_element = slider_list, .failure_systems = failures[4],
               .image_flags = 0x83},
    .source_var = {.id = needle_token},
    .source_var_cb = needle_value,
    .nonlinearity_table = needle_table,
    .nonlinearity_table_size = 3,
};
static constinit ELEMENT_HEADER* needle_list[] = {&needle.header, nullptr};

// The lamp's image_flags are 0x4083, while every other element here uses 0x83.
static constinit ELEMENT_STATIC_IMAGE lamp_image = {
    .header = {.element_type = ELEMENT_TYPE_STATIC_IMAGE, .resource_id = lamp_bitmap, .position = {lamp.x, lamp.y},
               .gauge_header = &gauge_header, .next_element = needle_list, .failure_systems = failures[3],
               .image_flags = 0x4083},
};
static constinit ELEMENT_HEADER* lamp_list[] = {&lamp_image.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE frame_image = {
    .header = {.element_type = ELEMENT_TYPE_STATIC_IMAGE, .resource_id = frame_bitmap,
               .position = {frame.x, frame.y}, .gauge_header = &gauge_header, .next_element = lamp_list,
               .failure_systems = failures[2], .image_flags = 0x83},
};
static constinit ELEMENT_HEADER* frame_list[] = {&frame_image.header, nullptr};

// The head of the chain. It sets no position and uses failures[0].
static constinit ELEMENT_STATIC_IMAGE root_image = {
    .header = {.element_type = ELEMENT_TYPE_STATIC_IMAGE, .resource_id = background_bitmap,
               .gauge_header = &gauge_header, .next_element = frame_list, .failure_systems = failures[0],
               .image_flags = 0x83},
};
// gauge_header takes the address of this pointer rather than the element itself.
static constinit ELEMENT_HEADER* root = &root_image.header;

// A parent rectangle opened and closed at once, followed by the list end, so the gauge has no
// mouse areas.
static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_end_parent(),
    mouse_end_list(),
};

// Every element's gauge_header points back to this object, which joins the root chain, the mouse
// list and the standard frame under GAUGE_NAME.
constinit GAUGEHDR gauge_header = gauge_header_of(GAUGE_NAME, &root, mouse_rects, standard_frame);
// count_of gives 1, the size of the module_tokens array.
const ModuleParts module_parts = {.token_table = module_tokens, .token_count = count_of(module_tokens)};
