#include "sim/core/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace sim {

namespace {

void append_chars(std::string& out, const char* begin, std::to_chars_result result)
{
    out.append(begin, std::size_t(result.ptr - begin));
}

void append_hex(std::string& out, std::uint64_t value)
{
    char text[24] = {'0', 'x'};
    append_chars(out, text, std::to_chars(text + 2, text + sizeof text, value, 16));
}

// printf's "%.*g": the fewest significant digits that read back as the
// same double. The shortest form's digit count is the least that can; the
// correctly rounded form of that many digits nearly always reads back, and
// where it does not, more digits are tried as before.
void append_shortest(std::string& out, double value)
{
    char text[40];
    const std::to_chars_result shortest = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* c = text; c != shortest.ptr && *c != 'e'; ++c)
        digits += *c >= '0' && *c <= '9';
    for (int precision = digits; precision < 17; ++precision) {
        const std::to_chars_result result =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
        double back = 0;
        if (std::from_chars(text, result.ptr, back).ec == std::errc() && back == value)
            return append_chars(out, text, result);
    }
    append_chars(out, text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17));
}

}  // namespace

void append_json_string(std::string& out, std::string_view text)
{
    out += '"';
    std::size_t plain = 0;  // start of the run not yet written
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\')
            continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: {
            // Module text is Windows-1252; keep it readable as Unicode.
            static constexpr char digits[] = "0123456789abcdef";
            const char escaped[6] = {'\\', 'u', '0', '0', digits[c >> 4], digits[c & 15]};
            out.append(escaped, sizeof escaped);
        }
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

void append_json_number(std::string& out, double value)
{
    if (std::isnan(value)) {
        out += "\"nan\"";
    } else if (std::isinf(value)) {
        out += value > 0 ? "\"inf\"" : "\"-inf\"";
    } else if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        char text[24];
        append_chars(out, text, std::to_chars(text, text + sizeof text, (long long)value));  // -0 reads 0
    } else {
        append_shortest(out, value);
    }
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
    std::string out = "[";
    for (const std::string& item : items) {
        if (out.size() > 1)
            out += ",";
        out += item;
    }
    return out + "]";
}

namespace {

// Writes one line's fields into the end of `text`; keys are plain names.
struct Line {
    std::string& text;

    Line(std::string& out, int cycle, std::string_view event) : text(out)
    {
        text += "{\"cycle\":";
        char number[16];
        append_chars(text, number, std::to_chars(number, number + sizeof number, cycle));
        key("event");
        append_json_string(text, event);
    }
    void key(std::string_view name)
    {
        text += ",\"";
        text += name;
        text += "\":";
    }
    Line& raw(std::string_view name, std::string_view json)
    {
        key(name);
        text += json;
        return *this;
    }
    Line& str(std::string_view name, std::string_view value)
    {
        key(name);
        append_json_string(text, value);
        return *this;
    }
    Line& num(std::string_view name, double value)
    {
        key(name);
        append_json_number(text, value);
        return *this;
    }
    Line& hex(std::string_view name, std::uint64_t value)
    {
        key(name);
        text += '"';
        append_hex(text, value);
        text += '"';
        return *this;
    }
    Line& maybe_num(std::string_view name, const std::optional<double>& value)
    {
        return value ? num(name, *value) : *this;
    }
    void done() { text += '}'; }
};

}  // namespace

void append_json(std::string& out, const Event& event)
{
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
                line.done();
            } else if constexpr (std::is_same_v<T, NamedRecord>) {
                Line(out, event.cycle, "named").str("gauge", body.gauge).str("name", body.name).num("value", body.value).done();
            } else if constexpr (std::is_same_v<T, UnregisterRecord>) {
                Line(out, event.cycle, "unregister").str("gauge", body.gauge).str("name", body.name).done();
            } else if constexpr (std::is_same_v<T, ElementRecord>) {
                Line line(out, event.cycle, "element");
                line.str("gauge", body.gauge).num("index", body.index).str("kind", body.kind);
                line.raw("hidden", body.hidden ? "true" : "false").hex("flags", (std::uint32_t)body.flags);
                line.maybe_num("value", body.value).maybe_num("x", body.x).maybe_num("y", body.y);
                line.maybe_num("rotation", body.rotation);
                if (body.text)
                    line.str("text", *body.text);
                line.done();
            } else if constexpr (std::is_same_v<T, TokenRecord>) {
                Line line(out, event.cycle, "token");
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
