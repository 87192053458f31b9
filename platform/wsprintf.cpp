// wsprintfA as Windows has it: integers, characters and strings, no
// floating point, and never more than 1024 bytes with the terminating zero.
#include <cstdarg>
#include <cstddef>
#include <cstring>

#include "platform/windows_api.h"

namespace {

// The limit counts the terminating zero, so at most 1023 characters are stored.
constexpr std::size_t WSPRINTF_LIMIT = 1024;

struct Output {
    char* out;
    std::size_t length = 0;

    // Characters past the 1023rd are dropped silently while formatting goes on. length therefore
    // stops at 1023, and the final terminator write still lands inside the 1024 bytes.
    void put(char c)
    {
        if (length < WSPRINTF_LIMIT - 1)
            out[length++] = c;
    }
    void pad(char c, int count)
    {
        for (int i = 0; i < count; ++i)
            put(c);
    }
};

struct Spec {
    bool left = false;
    bool zero = false;
    int width = 0;
    int precision = -1;
};

// Zero padding applies only to numeric fields that are not left aligned, and a leading minus goes
// before the zeros. Example: %05d of -42 has text "-42", length 3 and padding 2, giving '-', "00",
// "42" = "-0042". A left flag always pads with spaces after the text.
void put_field(Output& output, const Spec& spec, const char* text, int length, bool numeric)
{
    const int padding = spec.width > length ? spec.width - length : 0;
    if (!spec.left && spec.zero && numeric && (*text == '-')) {
        output.put('-');
        output.pad('0', padding);
        for (int i = 1; i < length; ++i)
            output.put(text[i]);
        return;
    }
    if (!spec.left)
        output.pad(spec.zero && numeric ? '0' : ' ', padding);
    for (int i = 0; i < length; ++i)
        output.put(text[i]);
    if (spec.left)
        output.pad(' ', padding);
}

// Digits come out least significant first and are then reversed. The do-while still writes one "0"
// for a zero value. 32 places hold the 20 decimal digits of a 64-bit value.
int unsigned_digits(char* digits, unsigned long value, unsigned base, bool upper)
{
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[32];
    int count = 0;
    do {
        reversed[count++] = set[value % base];
        value /= base;
    } while (value);
    for (int i = 0; i < count; ++i)
        digits[i] = reversed[count - 1 - i];
    return count;
}

}  // namespace

int wsprintfA(char* out, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Output output{out};
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            output.put(*p);
            continue;
        }
        Spec spec;
        ++p;
        // The - and 0 flags may come in any order and may repeat before the width.
        for (;; ++p) {
            if (*p == '-')
                spec.left = true;
            else if (*p == '0')
                spec.zero = true;
            else
                break;
        }
        while (*p >= '0' && *p <= '9')
            spec.width = spec.width * 10 + (*p++ - '0');
        // A bare '.' sets precision 0. Precision is used only by %s, where it cuts the string.
        if (*p == '.') {
            spec.precision = 0;
            while (*++p >= '0' && *p <= '9')
                spec.precision = spec.precision * 10 + (*p - '0');
        }
        bool is_long = false;
        // 'h' is consumed and read as a plain int; only 'l' changes the argument size.
        if (*p == 'l' || *p == 'h') {
            is_long = *p == 'l';
            ++p;
        }
        char text[40];
        int length = 0;
        switch (*p) {
        case 'd':
        case 'i': {
            const long value = is_long ? va_arg(arguments, long) : va_arg(arguments, int);
            // The magnitude is negated in unsigned arithmetic, so the most negative long does not
            // overflow.
            const unsigned long magnitude = value < 0 ? 0ul - (unsigned long)value : (unsigned long)value;
            if (value < 0)
                text[length++] = '-';
            length += unsigned_digits(text + length, magnitude, 10, false);
            put_field(output, spec, text, length, true);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            const unsigned long value = is_long ? va_arg(arguments, unsigned long) : va_arg(arguments, unsigned);
            length = unsigned_digits(text, value, *p == 'u' ? 10 : 16, *p == 'X');
            put_field(output, spec, text, length, true);
            break;
        }
        case 'c':
            text[0] = (char)va_arg(arguments, int);
            put_field(output, spec, text, 1, false);
            break;
        case 's': {
            const char* string = va_arg(arguments, const char*);
            if (!string)
                string = "(null)";
            std::size_t string_length = std::strlen(string);
            if (spec.precision >= 0 && string_length > (std::size_t)spec.precision)
                string_length = (std::size_t)spec.precision;
            // The clamp keeps the int cast in range for very long strings; put still stops at the
            // limit.
            put_field(output, spec, string, (int)(string_length < WSPRINTF_LIMIT ? string_length : WSPRINTF_LIMIT), false);
            break;
        }
        // A format that ends in a lone '%' steps back, so the loop's ++p reaches the terminator
        // and ends.
        case '\0':
            --p;
            break;
        default:  // %% and unknown conversions print the character itself
            output.put(*p);
            break;
        }
    }
    va_end(arguments);
    // The return value excludes the terminator, as Windows does.
    out[output.length] = '\0';
    return (int)output.length;
}
