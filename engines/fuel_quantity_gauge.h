// Records and callback shared by the fuel quantity gauges; included after
// the member's `fuel_quantity` row.
#pragma once

#include "engines/fuel_quantity.h"

static constinit MODULE_VAR token_table[] = {
    {.id = 128},  // looked up, never read
    {.id = 390},  // looked up, never read
};

// Always 0: the gauge never writes it and its first draw leaves it alone.
static constinit UINT32 oilleft_value = 0;

static const NamedVariable named_variables[] = {
    {.variable = &oilleft_value, .name = "oilleft", .reset_by_first_draw = false},
};

static FLOAT64 HOSTCALL quantity_limit(ELEMENT_NEEDLE* needle)
{
    return needle_within(needle, 0, fuel_quantity.upper_limit);
}

static FAILURE_RECORD failures[2][1] = {};

static NONLINEARITY needle_table[] = {table_row(fuel_empty_mark), table_row(fuel_quantity.full_mark)};

static constinit ELEMENT_NEEDLE needle = dial_needle(fuel_quantity_dial(fuel_quantity.full_mark),
                                                     fuel_quantity.quantity_token, quantity_limit, 0x83,
                                                     needle_table, nullptr, failures[1]);
static constinit ELEMENT_HEADER* needle_list[] = {&needle.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE face =
    background_image(fuel_quantity.face_bitmap, 0x83, needle_list, failures[0]);
static constinit ELEMENT_HEADER* root = &face.header;

static constinit PlainMouseList mouse_list = plain_mouse_list(fuel_quantity.tooltip);

constinit GAUGEHDR gauge_header = gauge_header_of(fuel_quantity.gauge_name, &root, mouse_list.rects, standard_frame);

const ModuleParts module_parts = parts_of(token_table, named_variables);
