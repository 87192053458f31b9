// ADF control head: the direction finder's frequency in kHz with one
// decimal, and six areas around the TUNE knob that step it while held.
#include "frame/token_rows.h"
#include "radios/adf_panel_layout.h"
#include "radios/radio_frequency.h"

// Thousands in bits 11..8 and tenths in bits 3..0; the frequency line
// carries hundreds, tens and units itself (token 16).
enum class Token : UINT32 { extended_frequency, count };
static constinit MODULE_VAR tokens[] = {{.id = ADF_EXTENDED_FREQUENCY}};

// Four digits, a point and the tenths, read back as a number (which drops
// a leading zero) and shown with one decimal.
static FLOAT64 HOSTCALL show_adf_frequency(ELEMENT_STRING* text)
{
    const UINT32 m = bcd_digits(token_row(tokens, Token::extended_frequency));
    const UINT32 n = bcd_digits(text->source_var[0]);
    char digits[DIGITS_TEXT_SIZE];
    wsprintfA(digits, "%d%d%d%d.%d", bcd_digit(m, 8), bcd_digit(n, 8), bcd_digit(n, 4), bcd_digit(n, 0),
              bcd_digit(m, 0));
    show_frequency(text, digits, "%0.1f");
    return 0.0;
}

static FAILURE_RECORD failures[2][1] = {};

static constinit ELEMENT_STRING frequency = frequency_text(
    {
        .position = adf_frequency_position,
        .box = adf_frequency_box,
        .token = ADF_FREQUENCY,
        .font = "Arial",
        .weight = 400,
        .callback = show_adf_frequency,
    },
    0x00EFEFEF, failures[1]);
static constinit ELEMENT_HEADER* frequency_list[] = {&frequency.header, nullptr};

static constinit ELEMENT_STATIC_IMAGE control_head =
    background_image(adf_faceplate.id, drawn, frequency_list, failures[0]);
static constinit ELEMENT_HEADER* root = &control_head.header;

static constinit MOUSERECT mouse_rects[] = {
    mouse_parent(),
    tuning_area<ADF_1_INC>({295, 78, 33, 35}, CURSOR_UPARROW),    // upper right
    tuning_area<ADF_10_INC>({267, 79, 27, 36}, CURSOR_UPARROW),    // upper middle
    tuning_area<ADF_10_DEC>({237, 119, 26, 34}, CURSOR_DOWNARROW), // lower middle
    tuning_area<ADF_100_DEC>({197, 113, 31, 39}, CURSOR_DOWNARROW), // lower left
    tuning_area<ADF_100_INC>({227, 79, 33, 38}, CURSOR_UPARROW),    // upper left
    tuning_area<ADF_1_DEC>({291, 115, 36, 38}, CURSOR_DOWNARROW), // lower right
    mouse_end_parent(),
    mouse_end_list(),
};

constinit GAUGEHDR gauge_header = gauge_header_of("adf_panel", &root, mouse_rects, standard_frame);
const ModuleParts module_parts = parts_of(tokens);
