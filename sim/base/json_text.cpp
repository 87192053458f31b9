/*
 * Builds JSON text in a std::string by making room for the header's put_ writers and trimming to
 * what they wrote, and turns Windows-1252 module text and host paths into UTF-8.
 */
#include "sim/base/json_text.h"

namespace sim {

namespace {

// Appends what `put` writes into at most `room` characters.
template <typename Put>
void append_put(std::string& out, std::size_t room, Put put)
{
    // put must write at most room characters and return the end it reached; the second resize cuts
    // out back to that end.
    const std::size_t at = out.size();
    out.resize(at + room);
    out.resize(std::size_t(put(out.data() + at) - out.data()));
}

}  // namespace

void append_json_string(std::string& out, std::string_view text)
{
    append_put(out, 6 * text.size() + 2, [&](char* to) { return put_json_string(to, text); });
}

void append_json_number(std::string& out, double value)
{
    append_put(out, JSON_NUMBER_ROOM, [&](char* to) { return put_json_number(to, value); });
}

std::string json_string(std::string_view text)
{
    std::string out;
    append_json_string(out, text);
    return out;
}

namespace {

bool valid_utf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = text[i];
        // Leading bytes 110xxxxx, 1110xxxx and 11110xxx give 2, 3 and 4 bytes; a stray
        // continuation byte or 0xF8 and above give 0 and fail.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, so they are refused here.
        if (length == 0 || (length > 1 && lead < 0xC2) || i + length > text.size())
            return false;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const unsigned char next = text[i + k];
            if ((next >> 6) != 2)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and beyond U+10FFFF.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

std::string host_path_utf8(std::string_view path)
{
    return valid_utf8(path) ? std::string(path) : module_text_utf8(path);
}

std::string module_text_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const unsigned char byte : text) {
        const char32_t c = windows_1252_char(byte);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            // Every character windows_1252_char returns is below U+10000, so three bytes are
            // enough; 0xE9, outside the high table, becomes C3 A9.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string json_number(double value)
{
    std::string out;
    append_json_number(out, value);
    return out;
}

std::string json_array(std::initializer_list<std::string> items)
{
    std::string out = "[";
    for (const std::string& item : items) {
        if (out.size() > 1)
            out += ",";
        out += item;
    }
    return out + "]";
}

}  // namespace sim
