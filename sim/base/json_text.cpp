#include "sim/base/json_text.h"

namespace sim {

namespace {

// Appends what `put` writes into at most `room` characters.
template <typename Put>
void append_put(std::string& out, std::size_t room, Put put)
{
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
