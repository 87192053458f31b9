// JSON text written by hand: strings, numbers and hex numbers, the same way
// for the trace, the command line's --json output and the browser cockpit.
// Strings are written as the modules and panel files hold them (bytes of
// Windows-1252): printable ASCII as is, every other byte as \uXXXX of the
// character it stands for.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sim {

// Longest number text written: "%.17g" of a negative double with a
// three-digit exponent, or a quoted "-inf".
constexpr std::size_t JSON_NUMBER_ROOM = 32;

inline char* put_json_hex(char* to, std::uint64_t value)
{
    *to++ = '0';
    *to++ = 'x';
    return std::to_chars(to, to + 16, value, 16).ptr;
}

// printf's "%.*g": the fewest significant digits that read back as the
// same double. The shortest form's digit count is the least that can; the
// correctly rounded form of that many digits nearly always reads back, and
// where it does not, more digits are tried as before.
inline char* put_shortest(char* to, double value)
{
    char* const end = to + JSON_NUMBER_ROOM;
    const std::to_chars_result shortest = std::to_chars(to, end, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* c = to; c != shortest.ptr && *c != 'e'; ++c)
        digits += *c >= '0' && *c <= '9';
    for (int precision = digits; precision < 17; ++precision) {
        const std::to_chars_result result = std::to_chars(to, end, value, std::chars_format::general, precision);
        double back = 0;
        if (std::from_chars(to, result.ptr, back).ec == std::errc() && back == value)
            return result.ptr;
    }
    return std::to_chars(to, end, value, std::chars_format::general, 17).ptr;
}

// JSON has no NaN or infinities: they are written as the strings "nan",
// "inf" and "-inf"; nullptr for a finite value.
inline const char* json_non_finite_name(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    return nullptr;
}

// A whole number small enough to be written as an integer (-0 reads 0).
inline bool json_writes_as_integer(double value)
{
    return value == std::trunc(value) && std::fabs(value) < 1e15;
}

// At most JSON_NUMBER_ROOM characters.
inline char* put_json_number(char* to, double value)
{
    if (const char* name = json_non_finite_name(value)) {
        *to++ = '"';
        to = std::copy(name, name + std::strlen(name), to);
        *to++ = '"';
        return to;
    }
    if (json_writes_as_integer(value))
        return std::to_chars(to, to + JSON_NUMBER_ROOM, (long long)value).ptr;
    return put_shortest(to, value);
}

// The character a byte of Windows-1252 stands for: bytes 0x80 to 0x9F name
// the euro sign, typographic quotes and dashes and a few letters; the five
// the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their
// own value, as does every other byte.
inline char32_t windows_1252_char(unsigned char byte)
{
    static constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : char32_t(byte);
}

// At most 6 characters for each of text's and 2 more.
inline char* put_json_string(char* to, std::string_view text)
{
    *to++ = '"';
    for (const char* from = text.data(); from != text.data() + text.size(); ++from) {
        const unsigned char c = *from;
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            *to++ = (char)c;
            continue;
        }
        *to++ = '\\';
        switch (c) {
        case '"': *to++ = '"'; break;
        case '\\': *to++ = '\\'; break;
        case '\n': *to++ = 'n'; break;
        case '\t': *to++ = 't'; break;
        default: {
            static constexpr char digits[] = "0123456789abcdef";
            const char32_t code = windows_1252_char(c);
            *to++ = 'u';
            for (int shift = 12; shift >= 0; shift -= 4)
                *to++ = digits[(code >> shift) & 15];
        }
        }
    }
    *to++ = '"';
    return to;
}

// The same, added to the end of `out`.
void append_json_string(std::string& out, std::string_view text);
void append_json_number(std::string& out, double value);

std::string json_string(std::string_view text);
// Module or panel file text (Windows-1252) as UTF-8, character for
// character: what a reader of json_string's escapes sees, for JSON
// libraries that take only UTF-8 and for drawing text.
std::string module_text_utf8(std::string_view text);
// A path of this machine: Linux paths are UTF-8 already and stay as they
// are; bytes that are not UTF-8 are read as Windows-1252 like panel text.
std::string host_path_utf8(std::string_view path);
std::string json_number(double value);
// Items already written as JSON, as one array.
std::string json_array(std::initializer_list<std::string> items);

}  // namespace sim
