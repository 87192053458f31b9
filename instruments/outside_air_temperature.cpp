// Outside air temperature: one pointer over a -60 .. +60 dial and the TEMP
// legend.
#include "frame/gauge.h"
#include "instruments/standby_temperature_pointer.h"

static FLOAT64 HOSTCALL temperature(ELEMENT_NEEDLE* pointer)
{
    mark_shown(&pointer->header);
    return limit(pointer->source_var.var_value.n, -60, 60);
}

// The number lands 200 characters to the right: only TEMP shows in the box.
static FLOAT64 HOSTCALL temp_legend(ELEMENT_STRING* legend)
{
    mark_shown(&legend->header);
    format_string(legend, "TEMP%200.0f", narrow(legend->source_var[0].var_value.n));
    return 0.0;
}

static FAILURE_RECORD failures[3][1] = {};

static constexpr const char legend_font[] = "Glass Gauge";

static constexpr ELEMENT_STRING legend_text()
{
    ELEMENT_STRING text = {
        .header = {
            .element_type = ELEMENT_TYPE_STRING,
            .resource_id = -1,
            .position = {90, 32},
            .ofs = {0, 0},
            .gauge_header = &gauge_header,
            .next_element = nullptr,
            .failure_systems = failures[2],
            .image_flags = 0x83,
        },
        .source_var = {{.id = 0}, {.id = 0}, {.id = 0}},
        .source_var_cb = {temp_legend, nullptr, nullptr},
        .img_size = {132, 32},
        .fg_color = 0x00FFFFFF,
        .bg_color = 0x00000000,
        .hilite_color = 0x00000000,
        .font_name = {},
        .font_weight = 300,
        .font_charset = DEFAULT_CHARSET,
        .draw_text_flags = 0,
        .max_string_length = 0x4240,
    };
    for (UINT32 i = 0; i < count_of(legend_font); ++i)
        text.font_name[i] = legend_font[i];
    return text;
}

static constinit ELEMENT_STRING legend = legend_text();
static constinit ELEMENT_HEADER* legend_list[] = {&legend.header, nullptr};

static constinit ELEMENT_NEEDLE pointer = {
    .header = {
        .element_type = ELEMENT_TYPE_NEEDLE,
        .resource_id = 0x1100,
        .position = temperature_pointer_pivot,
        .ofs = {2, 7},
        .gauge_header = &gauge_header,
        .next_element = legend_list,
        .failure_systems = failures[1],
        .image_flags = 0x83,
    },
    .source_var = {.id = 341},
    .source_var_cb = temperature,
    .nonlinearity_table = temperature_pointer_table,
    .nonlinearity_table_size = count_of(temperature_pointer_table),
    .max_degrees_per_tick = 0,
};
static constinit ELEMENT_HEADER* pointer_list[] = {&pointer.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE face = background_image(0x1600, 0x83, pointer_list, failures[0]);
static constinit ELEMENT_HEADER* root = &face.header;

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Outside Air Temperature"),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header =
    gauge_header_of("outside_air_temperature", &root, mouse_rects, standard_frame);
const ModuleParts module_parts = {};
