// Formats one double with a single %f conversion, digit for digit the same
// on every runtime: the value is converted exactly with a fixed-size big
// integer, so no C library formatting is involved.
#include "frame/format.h"

#include <stdint.h>
#include <string.h>

namespace {

// Width and precision beyond this are treated as this (C's int range).
const size_t largest_field = 0x7fffffff;

// A double is odd_mantissa * 2^exponent with odd_mantissa < 2^53 and
// exponent >= -1074, so it has at most 1074 fraction digits, and
// odd_mantissa * 10^1074 < 2^3622 fits in 114 words.
const int most_fraction_digits = 1074;
const int bigint_words = 116;
// Decimal digits of that product (at most 1091), in whole 9-digit chunks.
const int most_chunks = 1100 / 9 + 1;
// 123 chunks give 1107 digit slots, more than the 1091 digits of the bound and the 1075 of a
// zero-padded 1074-digit fraction.
const int most_digits = most_chunks * 9;
static_assert(most_digits > most_fraction_digits, "room for the leading zero");

// used == 0 means zero; the shift and divide routines trim zero top words so that word[used - 1]
// stays nonzero.
struct BigInt {
    uint32_t word[bigint_words];  // least significant first
    int used;                     // words in use; the top one is nonzero
};

void big_set(BigInt* n, uint64_t value)
{
    n->word[0] = (uint32_t)value;
    n->word[1] = (uint32_t)(value >> 32);
    n->used = n->word[1] ? 2 : (n->word[0] ? 1 : 0);
}

// Each word times factor plus carry stays below 2^64, so the product never overflows; a final
// carry becomes a new top word.
void big_multiply(BigInt* n, uint32_t factor)
{
    uint32_t carry = 0;
    for (int i = 0; i < n->used; ++i) {
        uint64_t product = (uint64_t)n->word[i] * factor + carry;
        n->word[i] = (uint32_t)product;
        carry = (uint32_t)(product >> 32);
    }
    if (carry && n->used < bigint_words)
        n->word[n->used++] = carry;
}

// Works in place from the new top down, so each source word, which sits lower, is read before it
// is overwritten. For bits 40: words is 1 and rest is 8, and word i gets word i-1 << 8 joined to
// the top 8 bits of word i-2.
void big_shift_left(BigInt* n, int bits)
{
    if (n->used == 0)
        return;
    int words = bits / 32;
    int rest = bits % 32;
    int top = n->used + words + (rest ? 1 : 0);
    if (top > bigint_words)
        top = bigint_words;
    for (int i = top - 1; i >= 0; --i) {
        int source = i - words;
        uint32_t high = source >= 0 && source < n->used ? n->word[source] : 0;
        uint32_t low = source - 1 >= 0 && source - 1 < n->used ? n->word[source - 1] : 0;
        n->word[i] = rest ? (high << rest) | (low >> (32 - rest)) : high;
    }
    n->used = top;
    while (n->used > 0 && n->word[n->used - 1] == 0)
        --n->used;
}

bool big_bit(const BigInt* n, int bit)
{
    int index = bit / 32;
    return index < n->used && ((n->word[index] >> (bit % 32)) & 1u);
}

// Works in place upward, since word i reads only higher words; shifting past every used word
// leaves zero.
void big_shift_right(BigInt* n, int bits)
{
    int words = bits / 32;
    int rest = bits % 32;
    int top = n->used - words;
    if (top <= 0) {
        n->used = 0;
        return;
    }
    for (int i = 0; i < top; ++i) {
        uint32_t low = n->word[i + words];
        uint32_t high = i + words + 1 < n->used ? n->word[i + words + 1] : 0;
        n->word[i] = rest ? (low >> rest) | (high << (32 - rest)) : low;
    }
    n->used = top;
    while (n->used > 0 && n->word[n->used - 1] == 0)
        --n->used;
}

// Carries until a word does not wrap to 0; one word 0xFFFFFFFF becomes the two words 0 and 1.
void big_add_one(BigInt* n)
{
    for (int i = 0; i < n->used; ++i)
        if (++n->word[i] != 0)
            return;
    if (n->used < bigint_words)
        n->word[n->used++] = 1;
}

// Long division by one word, from the top down; remainder < divisor keeps remainder << 32 | word
// within 64 bits.
uint32_t big_divide(BigInt* n, uint32_t divisor)
{
    uint64_t remainder = 0;
    for (int i = n->used - 1; i >= 0; --i) {
        uint64_t part = (remainder << 32) | n->word[i];
        n->word[i] = (uint32_t)(part / divisor);
        remainder = part % divisor;
    }
    while (n->used > 0 && n->word[n->used - 1] == 0)
        --n->used;
    return (uint32_t)remainder;
}

// The decimal digits of a big integer, most significant first; "0" for 0.
int big_to_digits(BigInt* n, char* digits)
{
    uint32_t chunk[most_chunks];
    int chunks = 0;
    do
        chunk[chunks++] = big_divide(n, 1000000000u);
    while (n->used > 0 && chunks < most_chunks);

    int length = 0;
    char text[9];
    // Chunks print highest first, nine digits each; only the top chunk loses its leading zeros,
    // down to one digit, so zero prints "0". 1234567890123 gives "1234" then "567890123".
    for (int c = chunks - 1; c >= 0; --c) {
        uint32_t value = chunk[c];
        for (int i = 8; i >= 0; --i) {
            text[i] = (char)('0' + value % 10);
            value /= 10;
        }
        int first = 0;
        if (c == chunks - 1)
            while (first < 8 && text[first] == '0')
                ++first;
        for (int i = first; i < 9; ++i)
            digits[length++] = text[i];
    }
    return length;
}

struct Output {
    char* buffer;
    size_t capacity;
    size_t written;
};

bool full(const Output* out)
{
    // Full one byte early, so the slot at written always stays free for the terminating zero.
    return out->written + 1 >= out->capacity;
}

void put(Output* out, char c)
{
    if (!full(out))
        out->buffer[out->written++] = c;
}

void put_text(Output* out, const char* text, size_t length)
{
    for (size_t i = 0; i < length && !full(out); ++i)
        put(out, text[i]);
}

void put_repeated(Output* out, char c, size_t count)
{
    for (size_t i = 0; i < count && !full(out); ++i)
        put(out, c);
}

struct Conversion {
    bool left_align;
    bool plus_sign;
    bool space_sign;
    bool zero_pad;
    bool keep_point;
    size_t width;
    size_t precision;
    char letter;
};

// Saturates at largest_field instead of overflowing; no digits give 0, so "%.f" has precision 0.
size_t read_number(const char** text)
{
    size_t value = 0;
    while (**text >= '0' && **text <= '9') {
        value = value * 10 + (size_t)(**text - '0');
        if (value > largest_field)
            value = largest_field;
        ++*text;
    }
    return value;
}

// Reads what follows a '%'; leaves *text after the conversion letter.
Conversion read_conversion(const char** text)
{
    Conversion conversion = {};
    conversion.precision = 6;
    for (;; ++*text) {
        char c = **text;
        if (c == '-')
            conversion.left_align = true;
        else if (c == '+')
            conversion.plus_sign = true;
        else if (c == ' ')
            conversion.space_sign = true;
        else if (c == '0')
            conversion.zero_pad = true;
        else if (c == '#')
            conversion.keep_point = true;
        else
            break;
    }
    conversion.width = read_number(text);
    if (**text == '.') {
        ++*text;
        conversion.precision = read_number(text);
    }
    while (**text == 'l' || **text == 'L')
        ++*text;
    conversion.letter = **text;
    // At the end of the format, letter is 0 and text stays on the terminator, which ends the
    // caller's loop.
    if (**text)
        ++*text;
    return conversion;
}

char sign_of(const Conversion* conversion, bool negative)
{
    if (negative)
        return '-';
    if (conversion->plus_sign)
        return '+';
    return conversion->space_sign ? ' ' : 0;
}

// The text of one conversion before padding.
struct Field {
    char sign;  // 0 for none
    const char* digits;
    size_t digit_count;
    size_t integer_digits;  // digits before the point
    bool point;
    size_t fraction_zeros;  // after the digits
    bool zero_pad;
};

// Order: blank padding, sign, zero padding, digits with the point, trailing zeros, then blanks on
// the right when left-aligned. "%08.2f" of -1.5 has digits "15", one trailing zero, length 5 and
// pad 3, giving "-0001.50".
void put_field(Output* out, const Conversion* conversion, const Field* field)
{
    size_t length = (field->sign ? 1 : 0) + field->digit_count + (field->point ? 1 : 0) +
                    field->fraction_zeros;
    size_t pad = conversion->width > length ? conversion->width - length : 0;
    // '-' overrides '0', so zeros pad only on the left, after the sign.
    bool zeros = field->zero_pad && !conversion->left_align;
    if (!conversion->left_align && !zeros)
        put_repeated(out, ' ', pad);
    if (field->sign)
        put(out, field->sign);
    if (zeros)
        put_repeated(out, '0', pad);
    put_text(out, field->digits, field->integer_digits);
    if (field->point)
        put(out, '.');
    put_text(out, field->digits + field->integer_digits,
             field->digit_count - field->integer_digits);
    put_repeated(out, '0', field->fraction_zeros);
    if (conversion->left_align)
        put_repeated(out, ' ', pad);
}

void put_value(Output* out, const Conversion* conversion, FLOAT64 value)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    bool negative = (bits >> 63) != 0;
    int biased_exponent = (int)((bits >> 52) & 0x7ff);
    uint64_t mantissa = bits & ((1ull << 52) - 1);
    bool upper = conversion->letter == 'F';

    // An all-ones exponent is NaN if any mantissa bit is set and infinity otherwise; precision and
    // the '0' flag are ignored.
    if (biased_exponent == 0x7ff) {
        bool nan = mantissa != 0;
        const char* word = nan ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        // Padded with blanks only, as the C library does.
        Field field = {sign_of(conversion, negative && !nan), word, 3, 3, false, 0, false};
        put_field(out, conversion, &field);
        return;
    }

    int exponent;
    // Subnormals and zero lack the implicit bit; normals add bit 52, so value = mantissa *
    // 2^exponent, with 1.5 being 3 * 2^51 * 2^-52.
    if (biased_exponent == 0) {
        exponent = -1074;
    } else {
        mantissa |= 1ull << 52;
        exponent = biased_exponent - 1075;
    }
    // Dropping factors of 2 leaves 1.5 as 3 * 2^-1, so -exponent counts the exact fraction digits;
    // zero is left unchanged.
    while (mantissa != 0 && (mantissa & 1) == 0 && exponent < 0) {
        mantissa >>= 1;
        ++exponent;
    }

    // Fraction digits that can be nonzero; the rest are zeros.
    size_t precision = conversion->precision;
    // When precision is smaller, the extra digits are cut and rounded below; for 1.5, one digit
    // carries data and %f adds five zeros.
    size_t exact_digits = exponent < 0 ? (size_t)-exponent : 0;
    if (exact_digits > precision)
        exact_digits = precision;

    // scaled = |value| * 10^exact_digits, rounded with halves away from zero.
    BigInt scaled;
    big_set(&scaled, mantissa);
    for (size_t left = exact_digits; left > 0;) {
        size_t step = left < 9 ? left : 9;
        uint32_t power = 1;
        for (size_t i = 0; i < step; ++i)
            power *= 10;
        big_multiply(&scaled, power);
        left -= step;
    }
    if (exponent >= 0) {
        big_shift_left(&scaled, exponent);
    } else {
        // The highest bit cut off is worth a half: set means the cut part
        // is a half or more, so the magnitude rounds up.
        bool round_up = big_bit(&scaled, -exponent - 1);
        // 0.125 with %.2f is 1 * 2^-3: scaled is 100, bit 2 of 100 is set, 100 >> 3 is 12, which
        // rounds to 13 and prints 0.13. With %.3f, 1000 >> 3 is exactly 125.
        big_shift_right(&scaled, -exponent);
        if (round_up)
            big_add_one(&scaled);
    }

    // At least one integer digit: left-pad with zeros as needed.
    char digits[most_digits];
    size_t digit_count = (size_t)big_to_digits(&scaled, digits);
    // With fewer digits than fraction places, zeros go in front so one integer digit remains; for
    // 0.13, "13" becomes "013".
    if (digit_count <= exact_digits) {
        size_t shift = exact_digits + 1 - digit_count;
        memmove(digits + shift, digits, digit_count);
        memset(digits, '0', shift);
        digit_count += shift;
    }
    // The sign comes from the sign bit, so a negative value that rounds to zero keeps its '-'.
    Field field = {sign_of(conversion, negative),
                   digits,
                   digit_count,
                   digit_count - exact_digits,
                   precision > 0 || conversion->keep_point,
                   precision - exact_digits,
                   conversion->zero_pad};
    put_field(out, conversion, &field);
}

}  // namespace

// Copies literal text, turns %% into '%', and formats the value at the first f or F conversion;
// the result is always terminated, and the count excludes the zero.
size_t format_value(char* out, size_t capacity, const char* format, FLOAT64 value)
{
    if (out == nullptr || capacity == 0)
        return 0;
    Output output = {out, capacity, 0};
    bool value_used = false;
    const char* text = format ? format : "";
    // Stops once the buffer is full, so the rest of the format is never parsed; a null format
    // counts as empty.
    while (*text && !full(&output)) {
        if (*text != '%') {
            put(&output, *text++);
            continue;
        }
        ++text;
        if (*text == '%') {
            put(&output, '%');
            ++text;
            continue;
        }
        // A '%' at the very end of the format gives letter 0 and prints nothing.
        Conversion conversion = read_conversion(&text);
        // Only the first f conversion prints; other conversions print nothing.
        if ((conversion.letter == 'f' || conversion.letter == 'F') && !value_used) {
            value_used = true;
            put_value(&output, &conversion, value);
        }
    }
    out[output.written] = 0;
    return output.written;
}

void format_string(ELEMENT_STRING* element, const char* format, FLOAT64 value)
{
    // max_string_length counts the zero and is passed as the capacity; a missing element or
    // buffer, or a length of 0, writes nothing.
    if (element == nullptr || element->string == nullptr || element->max_string_length == 0)
        return;
    format_value(element->string, element->max_string_length, format, value);
}
