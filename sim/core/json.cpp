#include "sim/core/json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sim/core/text.h"

namespace sim {

std::string json_string(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c >= 0x80) {
                // Module text is Windows-1252; keep it readable as Unicode.
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += (char)c;
            }
        }
    }
    return out + "\"";
}

std::string json_number(double value)
{
    if (std::isnan(value))
        return "\"nan\"";
    if (std::isinf(value))
        return value > 0 ? "\"inf\"" : "\"-inf\"";
    char text[40];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return std::strcmp(text, "-0") == 0 ? "0" : text;
    }
    std::snprintf(text, sizeof text, "%.17g", value);
    // Shortest text that reads back as the same double.
    for (int precision = 1; precision < 17; ++precision) {
        char shorter[40];
        std::snprintf(shorter, sizeof shorter, "%.*g", precision, value);
        if (std::strtod(shorter, nullptr) == value)
            return shorter;
    }
    return text;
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

struct Line {
    std::string text;

    Line(int cycle, std::string_view event)
        : text("{\"cycle\":" + std::to_string(cycle) + ",\"event\":" + json_string(event))
    {
    }
    Line& raw(std::string_view key, const std::string& json)
    {
        text += ",";
        text += json_string(key);
        text += ":";
        text += json;
        return *this;
    }
    Line& str(std::string_view key, std::string_view value) { return raw(key, json_string(value)); }
    Line& num(std::string_view key, double value) { return raw(key, json_number(value)); }
    Line& maybe_num(std::string_view key, const std::optional<double>& value)
    {
        return value ? num(key, *value) : *this;
    }
    std::string done() { return text + "}"; }
};

}  // namespace

std::string to_json(const Event& event)
{
    return std::visit(
        [&](const auto& body) -> std::string {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, KeyEventRecord>) {
                return Line(event.cycle, "key").str("gauge", body.gauge).str("id", hex(body.id)).num("value", body.value).done();
            } else if constexpr (std::is_same_v<T, SoundRecord>) {
                Line line(event.cycle, "sound");
                line.str("gauge", body.gauge).str("call", body.call);
                if (body.path)
                    line.str("path", *body.path);
                if (body.cut)
                    line.str("cut", *body.cut);
                return line.done();
            } else if constexpr (std::is_same_v<T, NamedRecord>) {
                return Line(event.cycle, "named").str("gauge", body.gauge).str("name", body.name).num("value", body.value).done();
            } else if constexpr (std::is_same_v<T, UnregisterRecord>) {
                return Line(event.cycle, "unregister").str("gauge", body.gauge).str("name", body.name).done();
            } else if constexpr (std::is_same_v<T, ElementRecord>) {
                Line line(event.cycle, "element");
                line.str("gauge", body.gauge).num("index", body.index).str("kind", body.kind);
                line.raw("hidden", body.hidden ? "true" : "false").str("flags", hex((std::uint32_t)body.flags));
                line.maybe_num("value", body.value).maybe_num("x", body.x).maybe_num("y", body.y);
                line.maybe_num("rotation", body.rotation);
                if (body.text)
                    line.str("text", *body.text);
                return line.done();
            } else if constexpr (std::is_same_v<T, TokenRecord>) {
                Line line(event.cycle, "token");
                line.num("id", body.id);
                if (!body.name.empty())
                    line.str("name", body.name);
                return line.num("value", body.value).done();
            } else if constexpr (std::is_same_v<T, SystemsRecord>) {
                Line line(event.cycle, "systems");
                line.str("id", hex(body.key));
                if (!body.name.empty())
                    line.str("name", body.name);
                return line.str("note", body.note).done();
            } else {
                return Line(event.cycle, "call").str("gauge", body.gauge).str("op", body.op).raw("args", body.args).done();
            }
        },
        event.body);
}

}  // namespace sim
