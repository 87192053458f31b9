// Engine cluster: the primary instruments of both engines, ten needles in
// two columns, each held within its dial's range. Display only: no click
// areas, no tooltip, no token table, no named variables, no sound.
#include "engines/engine_cluster_layout.h"
#include "engines/engine_needle.h"

// Gives needle_within the ends of epr_range; unlike egt_conversion it does no arithmetic of its
// own on the source value.
static FLOAT64 HOSTCALL epr_limit(ELEMENT_NEEDLE* needle)
{
    return needle_within(needle, epr_range.zero, epr_range.full);
}

// Shared by all four N1 and N2 needles, since both read percent against the same rpm_range.
static FLOAT64 HOSTCALL percent_limit(ELEMENT_NEEDLE* needle)
{
    return needle_within(needle, rpm_range.zero, rpm_range.full);
}

// The host gives degrees Rankine; the dial reads degrees Celsius, unrounded.
static FLOAT64 HOSTCALL egt_conversion(ELEMENT_NEEDLE* needle)
{
    // Read straight from the element, since this callback converts the value itself instead of
    // going through needle_within.
    const FLOAT64 rankine = needle->source_var.var_value.n;
    // Called on every update, before the value is returned, so the needle is marked whatever the
    // clamp does.
    mark_shown(&needle->header);
    // Offset is 273, not 273.15; for example 1800 °R gives 1800 / 1.8 − 273 = 727 °C, which limit
    // then holds inside egt_range.
    return limit(rankine / 1.8 - 273, egt_range.zero, egt_range.full);
}

// Both fuel-flow needles read pounds per hour from their tokens and are bounded by the one
// fuel_flow_range.
static FLOAT64 HOSTCALL fuel_flow_limit(ELEMENT_NEEDLE* needle)
{
    return needle_within(needle, fuel_flow_range.zero, fuel_flow_range.full);
}

// One set of flags for the face and all ten needles.
static constexpr FLAGS flags = drawn_luminous;

// Eleven single-entry failure lists: slot 0 is the face, slots 1 to 10 the needles in chain order
// from epr_left to fuel_flow_right.
static FAILURE_RECORD failures[11][1] = {};

// Each needle's table: the face marks at its dial's two ends.
static NONLINEARITY epr_left_table[] = {table_row(epr_left_dial.zero), table_row(epr_left_dial.full)};
// Each table holds only the dial's zero and full marks, so the needle's travel is fixed by those
// two face points alone.
static NONLINEARITY epr_right_table[] = {table_row(epr_right_dial.zero), table_row(epr_right_dial.full)};
static NONLINEARITY n2_left_table[] = {table_row(n2_left_dial.zero), table_row(n2_left_dial.full)};
static NONLINEARITY n2_right_table[] = {table_row(n2_right_dial.zero), table_row(n2_right_dial.full)};
static NONLINEARITY egt_left_table[] = {table_row(egt_left_dial.zero), table_row(egt_left_dial.full)};
static NONLINEARITY egt_right_table[] = {table_row(egt_right_dial.zero), table_row(egt_right_dial.full)};
static NONLINEARITY n1_left_table[] = {table_row(n1_left_dial.zero), table_row(n1_left_dial.full)};
static NONLINEARITY n1_right_table[] = {table_row(n1_right_dial.zero), table_row(n1_right_dial.full)};
static NONLINEARITY fuel_flow_left_table[] = {table_row(fuel_flow_left_dial.zero),
                                              table_row(fuel_flow_left_dial.full)};
static NONLINEARITY fuel_flow_right_table[] = {table_row(fuel_flow_right_dial.zero),
                                               table_row(fuel_flow_right_dial.full)};

// The tree is one chain: each needle is the only child of the element
// before it. Last element first, so each names the list of the one after it.
static constinit ELEMENT_NEEDLE fuel_flow_right =
    dial_needle(fuel_flow_right_dial, TURB_ENGINE_2_FUELFLOW_PPH, fuel_flow_limit, flags, fuel_flow_right_table,
                nullptr, failures[10]);
// Last link of the chain: fuel_flow_right was given nullptr as its list, so nothing hangs below
// it.
static constinit ELEMENT_HEADER* fuel_flow_right_list[] = {&fuel_flow_right.header, nullptr};

static constinit ELEMENT_NEEDLE fuel_flow_left =
    dial_needle(fuel_flow_left_dial, TURB_ENGINE_1_FUELFLOW_PPH, fuel_flow_limit, flags, fuel_flow_left_table,
                fuel_flow_right_list, failures[9]);
static constinit ELEMENT_HEADER* fuel_flow_left_list[] = {&fuel_flow_left.header, nullptr};

static constinit ELEMENT_NEEDLE n1_right =
    dial_needle(n1_right_dial, TURB_ENGINE_2_CORRECTED_N1, percent_limit, flags, n1_right_table, fuel_flow_left_list,
                failures[8]);
static constinit ELEMENT_HEADER* n1_right_list[] = {&n1_right.header, nullptr};

static constinit ELEMENT_NEEDLE n1_left =
    dial_needle(n1_left_dial, TURB_ENGINE_1_CORRECTED_N1, percent_limit, flags, n1_left_table, n1_right_list,
                failures[7]);
static constinit ELEMENT_HEADER* n1_left_list[] = {&n1_left.header, nullptr};

// The EGT needles take egt_conversion instead of a plain limit because their source is Rankine.
static constinit ELEMENT_NEEDLE egt_right =
    dial_needle(egt_right_dial, GENERAL_ENGINE2_EGT, egt_conversion, flags, egt_right_table, n1_left_list, failures[6]);
static constinit ELEMENT_HEADER* egt_right_list[] = {&egt_right.header, nullptr};

static constinit ELEMENT_NEEDLE egt_left =
    dial_needle(egt_left_dial, GENERAL_ENGINE1_EGT, egt_conversion, flags, egt_left_table, egt_right_list, failures[5]);
static constinit ELEMENT_HEADER* egt_left_list[] = {&egt_left.header, nullptr};

static constinit ELEMENT_NEEDLE n2_right =
    dial_needle(n2_right_dial, TURB_ENGINE_2_CORRECTED_N2, percent_limit, flags, n2_right_table, egt_left_list,
                failures[4]);
static constinit ELEMENT_HEADER* n2_right_list[] = {&n2_right.header, nullptr};

static constinit ELEMENT_NEEDLE n2_left =
    dial_needle(n2_left_dial, TURB_ENGINE_1_CORRECTED_N2, percent_limit, flags, n2_left_table, n2_right_list,
                failures[3]);
static constinit ELEMENT_HEADER* n2_left_list[] = {&n2_left.header, nullptr};

static constinit ELEMENT_NEEDLE epr_right =
    dial_needle(epr_right_dial, TURB_ENGINE_2_EPR, epr_limit, flags, epr_right_table, n2_left_list, failures[2]);
static constinit ELEMENT_HEADER* epr_right_list[] = {&epr_right.header, nullptr};

static constinit ELEMENT_NEEDLE epr_left =
    dial_needle(epr_left_dial, TURB_ENGINE_1_EPR, epr_limit, flags, epr_left_table, epr_right_list, failures[1]);
static constinit ELEMENT_HEADER* epr_left_list[] = {&epr_left.header, nullptr};

// The face's list holds epr_left, whose list holds epr_right, and so on down to fuel_flow_right:
// ten nested single-child lists.
static constinit ELEMENT_STATIC_IMAGE face =
    background_image(engine_cluster_face.id, flags, epr_left_list, failures[0]);
static constinit ELEMENT_HEADER* root = &face.header;

// A mouse list with no areas, matching the display-only cluster.
static constinit PlainMouseList mouse_list = plain_mouse_list();

constinit GAUGEHDR gauge_header = gauge_header_of("engine_cluster", &root, mouse_list.rects, standard_frame);
// Empty parts: the needles read their tokens through their own source variables, not a token
// table.
const ModuleParts module_parts = {};
