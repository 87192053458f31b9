// Outside air temperature: one pointer over a -60 .. +60 dial and the TEMP
// legend.
#include "frame/gauge.h"
#include "instruments/outside_air_temperature_layout.h"

static FLOAT64 HOSTCALL temperature(ELEMENT_NEEDLE* pointer)
{
    mark_shown(&pointer->header);
    return limit(pointer->source_var.var_value.n, temperature_lowest, temperature_highest);
}

// The number lands 200 characters to the right: only TEMP shows in the box.
static FLOAT64 HOSTCALL temp_legend(ELEMENT_STRING* legend)
{
    mark_shown(&legend->header);
    format_string(legend, "TEMP%200.0f", narrow(legend->source_var[0].var_value.n));
    return 0.0;
}

static FAILURE_RECORD failures[3][1] = {};

// In the gap at the top of the dial, clear of the scale and inside the
// face: the host draws the line as tall as the box.
static constinit ELEMENT_STRING legend =
    text_element({78, 30}, {64, 16}, 0, temp_legend, {.colour = 0x00FFFFFF, .font = "Glass Gauge", .weight = 300},
                 nullptr, failures[2]);
static constinit ELEMENT_HEADER* legend_list[] = {&legend.header, nullptr};

static constinit ELEMENT_NEEDLE pointer = {
    .header = {
        .element_type = ELEMENT_TYPE_NEEDLE,
        .resource_id = temperature_pointer.id,
        .position = temperature_pointer_centre,
        .ofs = temperature_pointer_pivot,
        .gauge_header = &gauge_header,
        .next_element = legend_list,
        .failure_systems = failures[1],
        .image_flags = drawn,
    },
    .source_var = {.id = AMBIENT_TEMP_DEGREES_C},
    .source_var_cb = temperature,
    .nonlinearity_table = temperature_pointer_table,
    .nonlinearity_table_size = count_of(temperature_pointer_table),
    .max_degrees_per_tick = 0,
};
static constinit ELEMENT_HEADER* pointer_list[] = {&pointer.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE face = background_image(temperature_face.id, drawn, pointer_list, failures[0]);
static constinit ELEMENT_HEADER* root = &face.header;

static constinit PlainMouseList mouse_list = plain_mouse_list("Outside Air Temperature");

constinit GAUGEHDR gauge_header =
    gauge_header_of("outside_air_temperature", &root, mouse_list.rects, standard_frame);
const ModuleParts module_parts = {};
