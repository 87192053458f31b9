// What the radio control heads share: a frequency that arrives as
// binary-coded-decimal digits, shown through a text built from those digits,
// and tuning areas that send one key event for every call of the host.
#pragma once

#include <stdlib.h>

#include "frame/gauge.h"
#include "frame/text_line.h"
#include "platform/windows_api.h"

// The four bits of one digit, starting at bit `shift`. A nibble above 9 is
// passed on as it is and prints as two digits.
constexpr int bcd_digit(UINT32 digits, int shift)
{
    return (int)((digits >> shift) & 0xF);
}

// The digits as the host delivers them: the low 32 bits of the token's
// value, unsigned.
inline UINT32 bcd_digits(const MODULE_VAR& token)
{
    return token.var_value.d;
}

// wsprintfA never writes more than 1024 bytes, the terminating zero
// included, so a buffer of that size holds whatever it builds.
constexpr int DIGITS_TEXT_SIZE = 1024;

// The digits' text read back as a number, narrowed to single precision and
// printed into the element's own buffer.
inline void show_frequency(ELEMENT_STRING* text, const char* digits, const char* format)
{
    const FLOAT64 frequency = narrow(atof(digits));
    mark_shown(&text->header);
    format_string(text, format, frequency);
}

// The frequency line: the text line the autopilot windows show too (one
// string element, its token the first source variable, drawn image flags,
// the last element of its tree) in the radio's own colour.
constexpr ELEMENT_STRING frequency_text(TextLine line, COLORREF32 colour, FAILURE_RECORD* failures)
{
    return text_element(line.position, line.box, line.token, line.callback,
                        {.colour = colour, .font = line.font, .weight = line.weight}, nullptr, failures);
}

template <ID32 key_event>
constexpr MOUSERECT tuning_area(PIXBOX box, CURSOR_TYPE cursor)
{
    return mouse_child(box, cursor, repeat_while_held, send_on_click<key_event>);
}
