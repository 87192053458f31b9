// Throttle pedestal: the two throttle handles and the two single levers
// slide with the host's lever positions; the two fuel levers below the
// throttles show their valve and send a key event per click. The gauge
// never moves anything itself.
#include "engines/throttle_pedestal_layout.h"
#include "frame/lamp_icon.h"

constexpr ELEMENT_SLIDER lever_slider(const SlidingLever& lever, ID token, ELEMENT_HEADER** child,
                                      FAILURE_RECORD* failures)
{
    return vertical_slider({.bitmap = lever.bitmap.id, .position = lever.position, .image_flags = drawn_luminous,
                            .y_token = token, .y_scale = lever.scale, .y_callback = shown_y_value<ELEMENT_SLIDER>},
                           child, failures);
}

// The tree in drawing order is face, left throttle, right throttle, right
// single lever, left single lever, left and right two-position levers; each
// is declared after its child.
static FAILURE_RECORD failures[7][1] = {};

static constinit ELEMENT_ICON right_fuel_lever = lamp_icon(
    {.bitmap = pedestal_right_fuel_lever.id, .position = {194, 151}, .image_flags = drawn,
     .source_token = GENERAL_ENGINE2_FUEL_VALVE, .callback = lamp_follows_source},
    nullptr, failures[6]);
static constinit ELEMENT_HEADER* right_fuel_lever_list[] = {&right_fuel_lever.header, nullptr};

static constinit ELEMENT_ICON left_fuel_lever = lamp_icon(
    {.bitmap = pedestal_left_fuel_lever.id, .position = {140, 151}, .image_flags = drawn,
     .source_token = GENERAL_ENGINE1_FUEL_VALVE, .callback = lamp_follows_source},
    right_fuel_lever_list, failures[5]);
static constinit ELEMENT_HEADER* left_fuel_lever_list[] = {&left_fuel_lever.header, nullptr};

static constinit ELEMENT_SLIDER left_single_lever =
    lever_slider(pedestal_speed_brake_lever, SPOILERS_HANDLE_POS, left_fuel_lever_list, failures[4]);
static constinit ELEMENT_HEADER* left_single_lever_list[] = {&left_single_lever.header, nullptr};

static constinit ELEMENT_SLIDER right_single_lever =
    lever_slider(pedestal_flap_lever, FLAPS_HANDLE_POS, left_single_lever_list, failures[3]);
static constinit ELEMENT_HEADER* right_single_lever_list[] = {&right_single_lever.header, nullptr};

static constinit ELEMENT_SLIDER right_throttle =
    lever_slider(pedestal_right_throttle, ENGINE2_THROTTLE_LEVER_POS, right_single_lever_list, failures[2]);
static constinit ELEMENT_HEADER* right_throttle_list[] = {&right_throttle.header, nullptr};

static constinit ELEMENT_SLIDER left_throttle =
    lever_slider(pedestal_left_throttle, ENGINE1_THROTTLE_LEVER_POS, right_throttle_list, failures[1]);
static constinit ELEMENT_HEADER* left_throttle_list[] = {&left_throttle.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE face =
    background_image(pedestal_face.id, drawn_luminous, left_throttle_list, failures[0]);
static constinit ELEMENT_HEADER* root = &face.header;

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip("Throttles pedestal"),
    mouse_child({139, 151, 19, 31}, CURSOR_HAND, MOUSE_LEFTSINGLE, send_on_click<TOGGLE_FUEL_VALVE_ENG1>),
    mouse_child({192, 149, 22, 34}, CURSOR_HAND, MOUSE_LEFTSINGLE, send_on_click<TOGGLE_FUEL_VALVE_ENG2>),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("throttle_pedestal", &root, mouse_rects, standard_frame);

const ModuleParts module_parts = {};
