/*
 * Writes the host's events as JSON text: numbers, escaped strings, arrays and one object per
 * event. Each writer first makes the output string longer by an upper bound on what it can
 * produce, writes characters straight into that room through a raw pointer, then cuts the string
 * back to where the pointer stopped. The Line helper keeps spare room past its own write position,
 * so one event line is built with few reallocations, and append_json picks the fields for each
 * record kind. NaN and infinities become quoted strings, since JSON has no literal for them.
 */
#include "sim/core/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace sim {

namespace {

// Longest number text written: "%.17g" of a negative double with a
// three-digit exponent, or a quoted "-inf".
constexpr std::size_t NUMBER_ROOM = 32;

// Writes 0x, then lowercase hex digits with no leading zeros. Sixteen digits cover any 64-bit
// value, so the result is at most 18 characters.
char* put_hex(char* to, std::uint64_t value)
{
    *to++ = '0';
    *to++ = 'x';
    return std::to_chars(to, to + 16, value, 16).ptr;
}

// printf's "%.*g": the fewest significant digits that read back as the
// same double. The shortest form's digit count is the least that can; the
// correctly rounded form of that many digits nearly always reads back, and
// where it does not, more digits are tried as before.
char* put_shortest(char* to, double value)
{
    char* const end = to + NUMBER_ROOM;
    // With no precision, to_chars gives the shortest scientific form that reads back exactly.
    // Counting its digits before the 'e' gives the lowest precision worth trying: 0.1 writes
    // 1e-01, which is one digit.
    const std::to_chars_result shortest = std::to_chars(to, end, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* c = to; c != shortest.ptr && *c != 'e'; ++c)
        digits += *c >= '0' && *c <= '9';
    // Raises the precision from that count until the general form reads back equal. Seventeen
    // significant digits always round-trip a double, which is why the fallback after the loop uses
    // 17.
    for (int precision = digits; precision < 17; ++precision) {
        const std::to_chars_result result = std::to_chars(to, end, value, std::chars_format::general, precision);
        double back = 0;
        // from_chars must succeed and give back the identical double; a parse failure or a
        // different value moves on to the next precision.
        if (std::from_chars(to, result.ptr, back).ec == std::errc() && back == value)
            return result.ptr;
    }
    return std::to_chars(to, end, value, std::chars_format::general, 17).ptr;
}

// At most NUMBER_ROOM characters.
char* put_number(char* to, double value)
{
    const auto put = [&](std::string_view text) { return std::copy(text.begin(), text.end(), to); };
    if (std::isnan(value))
        return put("\"nan\"");
    if (std::isinf(value))
        return put(value > 0 ? "\"inf\"" : "\"-inf\"");
    // A whole value below 1e15 in magnitude is written as an integer, so 3.0 writes 3 rather than
    // 3e+00. The bound keeps the cast exact and well inside long long.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_chars(to, to + NUMBER_ROOM, (long long)value).ptr;  // -0 reads 0
    return put_shortest(to, value);
}

// At most 6 characters for each of text's and 2 more.
char* put_string(char* to, std::string_view text)
{
    *to++ = '"';
    for (const char* from = text.data(); from != text.data() + text.size(); ++from) {
        const unsigned char c = *from;
        // Printable ASCII other than the quote and the backslash is copied as is. Any other byte,
        // including every byte from 0x80 up, gets a backslash escape.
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
            // Module text is Windows-1252; keep it readable as Unicode.
            static constexpr char digits[] = "0123456789abcdef";
            to = std::copy_n("u00", 3, to);
            *to++ = digits[c >> 4];
            *to++ = digits[c & 15];
        }
        }
    }
    *to++ = '"';
    return to;
}

// Appends what `put` writes into at most `room` characters.
template <typename Put>
void append_put(std::string& out, std::size_t room, Put put)
{
    // Grows the string by the full bound, lets put write from the old end, then shrinks the string
    // to the pointer that put returned, so unused room never stays in the output. put must not
    // write more than room characters.
    const std::size_t at = out.size();
    out.resize(at + room);
    out.resize(std::size_t(put(out.data() + at) - out.data()));
}

}  // namespace

void append_json_string(std::string& out, std::string_view text)
{
    // Each byte takes at most six characters, and the two quotes add two more.
    append_put(out, 6 * text.size() + 2, [&](char* to) { return put_string(to, text); });
}

void append_json_number(std::string& out, double value)
{
    append_put(out, NUMBER_ROOM, [&](char* to) { return put_number(to, value); });
}

std::string json_string(std::string_view text)
{
    std::string out;
    append_json_string(out, text);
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
    // The items are joined as given, with no checks. A comma goes in only once out holds more than
    // the opening bracket, so an empty list yields [].
    std::string out = "[";
    for (const std::string& item : items) {
        if (out.size() > 1)
            out += ",";
        out += item;
    }
    return out + "]";
}

namespace {

// Writes one line's fields straight into the end of `out`, making room as
// it goes; keys are plain names.
class Line {
public:
    // Starts the object with its cycle and event fields and grows the string by 256 characters up
    // front, so most short lines need no further growth. From here on the string runs past at_
    // until done() trims it.
    Line(std::string& out, int cycle, std::string_view event) : out_(out), at_(out.size())
    {
        out_.resize(at_ + 256);
        put("{\"cycle\":");
        // Sixteen characters hold any int in decimal together with its sign.
        char* to = room(16);
        moved_to(std::to_chars(to, to + 16, cycle).ptr);
        str("event", event);
    }
    // Copies text that is already JSON without change, such as true or false, or a call's argument
    // array.
    Line& raw(std::string_view name, std::string_view json)
    {
        key(name);
        put(json);
        return *this;
    }
    Line& str(std::string_view name, std::string_view value)
    {
        key(name);
        // Reserves the same bound as append_json_string, six characters per byte plus the two
        // quotes, before escaping.
        moved_to(put_string(room(6 * value.size() + 2), value));
        return *this;
    }
    Line& num(std::string_view name, double value)
    {
        key(name);
        moved_to(put_number(room(NUMBER_ROOM), value));
        return *this;
    }
    Line& hex(std::string_view name, std::uint64_t value)
    {
        key(name);
        // Two quotes plus at most 18 characters from put_hex fit in 20. The value is written as a
        // quoted string, so ids and flags read as 0x-prefixed hex.
        char* to = room(20);
        *to++ = '"';
        to = put_hex(to, value);
        *to++ = '"';
        moved_to(to);
        return *this;
    }
    Line& maybe_num(std::string_view name, const std::optional<double>& value)
    {
        // An absent value leaves the line unchanged, so the field is left out rather than written
        // as null.
        return value ? num(name, *value) : *this;
    }
    void done()
    {
        // Closes the object, then cuts the string back to at_, which drops the spare room. Until
        // done() runs, the string has unwritten characters past at_, so every Line needs its
        // done() call.
        put("}");
        out_.resize(at_);
    }

private:
    // Where `n` more characters can be written.
    char* room(std::size_t n)
    {
        // Grows only when fewer than n characters remain past at_, and then adds 256 extra for the
        // fields that follow. The returned pointer holds only until the next resize, so every
        // caller writes through it at once and reports its end through moved_to.
        if (out_.size() - at_ < n)
            out_.resize(at_ + n + 256);
        return out_.data() + at_;
    }
    void moved_to(const char* end) { at_ = std::size_t(end - out_.data()); }
    void put(std::string_view text) { moved_to(std::copy(text.begin(), text.end(), room(text.size()))); }
    // Every field after the first starts with a comma, the event field included. This is right
    // because the constructor always writes the cycle field first.
    void key(std::string_view name)
    {
        char* to = room(name.size() + 4);
        *to++ = ',';
        *to++ = '"';
        to = std::copy(name.begin(), name.end(), to);
        *to++ = '"';
        *to++ = ':';
        moved_to(to);
    }

    std::string& out_;
    std::size_t at_;  // the end of what is written
};

}  // namespace

void append_json(std::string& out, const Event& event)
{
    // Chooses the branch for each record kind at compile time. The final branch takes CallRecord,
    // the only alternative the earlier branches leave, so any kind added to EventBody without its
    // own branch would also land there.
    std::visit(
        [&](const auto& body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, KeyEventRecord>) {
                Line(out, event.cycle, "key").str("gauge", body.gauge).hex("id", body.id).num("value", body.value).done();
            } else if constexpr (std::is_same_v<T, SoundRecord>) {
                Line line(out, event.cycle, "sound");
                line.str("gauge", body.gauge).str("call", body.call);
                if (body.path)
                    line.str("path", *body.path);
                if (body.cut)
                    line.str("cut", *body.cut);
                if (body.name)
                    line.str("name", *body.name);
                line.done();
            } else if constexpr (std::is_same_v<T, NamedRecord>) {
                Line(out, event.cycle, "named").str("gauge", body.gauge).str("name", body.name).num("value", body.value).done();
            } else if constexpr (std::is_same_v<T, UnregisterRecord>) {
                Line(out, event.cycle, "unregister").str("gauge", body.gauge).str("name", body.name).done();
            } else if constexpr (std::is_same_v<T, ElementRecord>) {
                Line line(out, event.cycle, "element");
                // index is an int written through num. Whole numbers take the integer path, so
                // index 3 writes 3.
                line.str("gauge", body.gauge).num("index", body.index).str("kind", body.kind);
                // flags is cast to 32 unsigned bits before hex, so -1 writes 0xffffffff rather
                // than a 64-bit pattern.
                line.raw("hidden", body.hidden ? "true" : "false").hex("flags", (std::uint32_t)body.flags);
                line.maybe_num("value", body.value).maybe_num("x", body.x).maybe_num("y", body.y);
                line.maybe_num("rotation", body.rotation);
                if (body.text)
                    line.str("text", *body.text);
                line.done();
            } else if constexpr (std::is_same_v<T, TokenRecord>) {
                Line line(out, event.cycle, "token");
                // Token ids are written as decimal numbers, while systems ids below are written as
                // hex strings.
                line.num("id", body.id);
                if (!body.name.empty())
                    line.str("name", body.name);
                line.num("value", body.value).done();
            } else if constexpr (std::is_same_v<T, SystemsRecord>) {
                Line line(out, event.cycle, "systems");
                line.hex("id", body.key);
                if (!body.name.empty())
                    line.str("name", body.name);
                line.str("note", body.note).done();
            } else {
                Line(out, event.cycle, "call").str("gauge", body.gauge).str("op", body.op).raw("args", body.args).done();
            }
        },
        event.body);
}

std::string to_json(const Event& event)
{
    std::string out;
    append_json(out, event);
    return out;
}

}  // namespace sim
