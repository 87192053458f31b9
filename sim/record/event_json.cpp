/*
 * Turns each recorded Event into one JSON object written onto the end of a string. append_json
 * picks the record's kind with std::visit and chains Line calls, one call per field, in the order
 * the fields should appear. Line grows the string ahead of what it writes and keeps at_ as the
 * real end: each helper asks room(n) for enough bytes, writes through a raw pointer, then moves
 * at_ to where it stopped. done() closes the object and cuts the string back to at_, so every Line
 * must end with done() or the string keeps its spare bytes.
 */
#include "sim/record/event_json.h"

#include <algorithm>
#include <cstdint>

namespace sim {

namespace {

// Writes one line's fields straight into the end of `out`, making room as
// it goes; keys are plain names.
class Line {
public:
    // at_ starts at the string's old end, so whatever `out` already held stays in front of the new
    // line.
    Line(std::string& out, int cycle, std::string_view event) : out_(out), at_(out.size())
    {
        // 256 spare bytes up front, so most short lines need no further resize.
        out_.resize(at_ + 256);
        put("{\"cycle\":");
        // 16 characters is more than any int needs in decimal (at most 11 with the sign).
        char* to = room(16);
        moved_to(std::to_chars(to, to + 16, cycle).ptr);
        str("event", event);
    }
    Line& raw(std::string_view name, std::string_view json)
    {
        key(name);
        put(json);
        return *this;
    }
    Line& str(std::string_view name, std::string_view value)
    {
        key(name);
        // Room for every character of the value taking six bytes, plus the two quotes.
        moved_to(put_json_string(room(6 * value.size() + 2), value));
        return *this;
    }
    Line& num(std::string_view name, double value)
    {
        key(name);
        moved_to(put_json_number(room(JSON_NUMBER_ROOM), value));
        return *this;
    }
    Line& hex(std::string_view name, std::uint64_t value)
    {
        key(name);
        char* to = room(20);
        *to++ = '"';
        to = put_json_hex(to, value);
        *to++ = '"';
        moved_to(to);
        return *this;
    }
    Line& maybe_num(std::string_view name, const std::optional<double>& value)
    {
        // An absent value leaves the key out altogether; it does not write null.
        return value ? num(name, *value) : *this;
    }
    void done()
    {
        put("}");
        // Drops the spare bytes that room() reserved beyond the last character written.
        out_.resize(at_);
    }

private:
    // Where `n` more characters can be written.
    char* room(std::size_t n)
    {
        // A pointer from room() stays valid only until the next room() call, because resize may
        // move the buffer. Each helper therefore asks once and writes its whole piece through that
        // one pointer.
        if (out_.size() - at_ < n)
            out_.resize(at_ + n + 256);
        return out_.data() + at_;
    }
    // at_ is measured from the current buffer, so `end` must point into it, past the last byte
    // written.
    void moved_to(const char* end) { at_ = std::size_t(end - out_.data()); }
    void put(std::string_view text) { moved_to(std::copy(text.begin(), text.end(), room(text.size()))); }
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
    std::visit(
        [&](const auto& body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, KeyEventRecord>) {
                // Every field call writes a leading comma. That is always correct, because the
                // constructor has already written "cycle" and "event".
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
                line.str("gauge", body.gauge).num("index", body.index).str("kind", body.kind);
                // raw writes true or false unquoted. The flags are cast to 32 bits so that a
                // negative int32 is written as its 32-bit pattern rather than sign-extended to 64.
                line.raw("hidden", body.hidden ? "true" : "false").hex("flags", (std::uint32_t)body.flags);
                // Each absent optional leaves its key out, so lines of the same kind can differ in
                // which fields they have.
                line.maybe_num("value", body.value).maybe_num("x", body.x).maybe_num("y", body.y);
                line.maybe_num("rotation", body.rotation);
                if (body.text)
                    line.str("text", *body.text);
                line.done();
            } else if constexpr (std::is_same_v<T, TokenRecord>) {
                Line line(out, event.cycle, "token");
                line.num("id", body.id);
                // An empty name is left out rather than written as "".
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
                // Only CallRecord reaches this branch. Its args are already a JSON array and go in
                // raw, unquoted.
                Line(out, event.cycle, "call").str("gauge", body.gauge).str("op", body.op).raw("args", body.args).done();
            }
        },
        event.body);
}

// Starts from an empty string, so the result is exactly one line without its newline.
std::string to_json(const Event& event)
{
    std::string out;
    append_json(out, event);
    return out;
}

}  // namespace sim
