// The one bounded text formatter of the panel.
#pragma once

#include <stddef.h>

#include "host/gauges.h"

// Formats one FLOAT64 with a printf-style format holding a single %f
// conversion (flags, width, precision) and literal text around it. Exact
// halves round away from zero; a negative value that rounds to zero keeps
// its sign; infinities and NaN print as inf and nan (NaN without a sign),
// padded with blanks. Digits are exact at any magnitude and precision.
// Only the first f conversion prints; %% prints '%'; other conversions
// print nothing. Width and precision above 2^31 - 1 count as 2^31 - 1.
// Otherwise the text is what C's printf gives. Writes at most
// capacity - 1 characters and a terminating zero (nothing when capacity is
// 0) and returns the number of characters written.
size_t format_value(char* out, size_t capacity, const char* format, FLOAT64 value);

// Text buffer rule: the host's buffer behind a string element holds
// max_string_length bytes, the terminating zero included, so a callback
// writes at most max_string_length - 1 characters, and nothing when the
// buffer is missing or max_string_length is 0.
void format_string(ELEMENT_STRING* element, const char* format, FLOAT64 value);
