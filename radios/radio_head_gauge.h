// Records and callbacks shared by the NAV and COM control heads; included
// after the member's `radio_head` row.
#pragma once

#include "radios/radio_head.h"

// "1" and the four digits, tens to hundredths, read back as a number and
// shown with two decimals.
static FLOAT64 HOSTCALL show_radio_frequency(ELEMENT_STRING* text)
{
    const UINT32 n = bcd_digits(text->source_var[0]);
    char digits[DIGITS_TEXT_SIZE];
    wsprintfA(digits, "1%d%d.%d%d", bcd_digit(n, 12), bcd_digit(n, 8), bcd_digit(n, 4), bcd_digit(n, 0));
    show_frequency(text, digits, "%0.2f");
    return 0.0;
}

static FAILURE_RECORD failures[2][1] = {};

static constinit ELEMENT_STRING frequency = frequency_text(
    {
        .position = {77, 44},
        .box = {120, 24},
        .token = radio_head.frequency_token,
        .font = "Times New Roman",
        .weight = 600,
        .callback = show_radio_frequency,
    },
    0x00FFFFFF, failures[1]);
static constinit ELEMENT_HEADER* frequency_list[] = {&frequency.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE faceplate =
    background_image(radio_head.bitmap, 0x4083, frequency_list, failures[0]);
static constinit ELEMENT_HEADER* root = &faceplate.header;

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    mouse_tooltip(radio_head.tooltip),
    tuning_area<radio_head.right_knob_up>({138, 83, 25, 58}, CURSOR_UPARROW),
    tuning_area<radio_head.left_knob_up>({60, 90, 26, 64}, CURSOR_UPARROW),
    tuning_area<radio_head.right_knob_down>({98, 88, 27, 67}, CURSOR_DOWNARROW),
    tuning_area<radio_head.left_knob_down>({25, 87, 34, 66}, CURSOR_DOWNARROW),
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of(radio_head.gauge_name, &root, mouse_rects, standard_frame);
const ModuleParts module_parts = {};
