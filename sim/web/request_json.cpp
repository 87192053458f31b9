/*
 * Parses a request body into a JsonObject through nlohmann's SAX interface. FlatObjectReader moves
 * through phases from start, key and value to next and done, collecting members in order. It
 * throws BadRequest with a reason a client can act on at the first nested value, repeated key,
 * stray scalar or parse error. JsonObject's accessors then look keys up by linear search and check
 * each value's type and range.
 */
#include "sim/web/request_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace sim::web {

namespace {

using Json = nlohmann::json;

// Takes the parser's events for one flat object and refuses the rest with
// the reason a client can act on.
class FlatObjectReader : public nlohmann::json_sax<Json> {
public:
    JsonObject::Members members;

    bool null() override { return value(nullptr); }
    bool boolean(bool flag) override { return value(flag); }
    // Every number is stored as a double; integer() later checks it for a fraction and a range.
    bool number_integer(number_integer_t number) override { return value(double(number)); }
    bool number_unsigned(number_unsigned_t number) override { return value(double(number)); }
    // Numbers beyond a double's range come as a parse error instead.
    bool number_float(number_float_t number, const string_t&) override { return value(number); }
    bool string(string_t& text) override { return value(std::move(text)); }
    bool binary(binary_t&) override { return value(nullptr); }  // not in JSON text

    bool start_object(std::size_t) override
    {
        if (phase_ != Phase::start)
            throw BadRequest("nested values are not taken");
        phase_ = Phase::key;
        return true;
    }
    bool key(string_t& name) override
    {
        // Each key is compared with every earlier one, so a repeat is refused rather than
        // replacing the first. The new member holds null until its value arrives.
        for (const auto& member : members)
            if (member.first == name)
                throw BadRequest("key \"" + name + "\" appears twice");
        members.emplace_back(std::move(name), nullptr);
        phase_ = Phase::value;
        return true;
    }
    bool end_object() override
    {
        phase_ = Phase::done;
        return true;
    }
    bool start_array(std::size_t) override
    {
        // An array at the top level is reported as a missing {, and one inside the object as
        // nested.
        if (phase_ == Phase::start)
            throw BadRequest("expected { in the JSON body");
        throw BadRequest("nested values are not taken");
    }
    bool end_array() override { return false; }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override
    {
        const std::string_view what = error.what();
        // Phase is tested before the message, so trailing text and a non-object start get one
        // fixed reason whatever the library's wording.
        if (phase_ == Phase::done)
            throw BadRequest("text after the JSON object");
        if (phase_ == Phase::start)
            throw BadRequest("expected { in the JSON body");
        if (what.find("invalid string: ") != std::string_view::npos)
            throw BadRequest("bad string in the JSON body: " + between(what, "invalid string: ", "; last read"));
        if (what.find("number overflow parsing '") != std::string_view::npos)
            throw BadRequest("bad number " + between(what, "parsing '", "'") + " in the JSON body");
        if (what.find("invalid number") != std::string_view::npos) {
            std::string number = between(what, "last read: '", "'");
            // Cuts the text after its last number character, e.g. "-12x" becomes "-12". When there
            // is none, npos + 1 is 0 and the whole text is erased.
            number.erase(number.find_last_of("+-.eE0123456789") + 1);  // the character that ended it
            throw BadRequest("bad number " + number + " in the JSON body");
        }
        if (what.find("parsing object key") != std::string_view::npos)
            throw BadRequest("expected \" in the JSON body");
        // Any other error is named by what the current phase expects; by now only key, value and
        // next remain, and next falls to the default.
        switch (phase_) {
        case Phase::key: throw BadRequest("expected \" in the JSON body");
        case Phase::value: throw BadRequest("expected a value in the JSON body");
        default: throw BadRequest("expected , or } in the JSON body");
        }
    }

private:
    enum class Phase { start, key, value, next, done };

    bool value(JsonScalar scalar)
    {
        // A scalar outside a value position, such as a bare top-level 5, is reported as a missing
        // {.
        if (phase_ != Phase::value)
            throw BadRequest("expected { in the JSON body");
        members.back().second = std::move(scalar);
        phase_ = Phase::next;
        return true;
    }

    // The part of the reader's message between two markers.
    static std::string between(std::string_view what, std::string_view from, std::string_view to)
    {
        what.remove_prefix(std::min(what.size(), what.find(from) + from.size()));
        return std::string(what.substr(0, what.find(to)));
    }

    Phase phase_ = Phase::start;
};

}  // namespace

JsonObject JsonObject::parse(std::string_view text)
{
    // The reader would skip a byte-order mark; a body is plain JSON.
    if (text.starts_with("\xEF\xBB\xBF"))
        throw BadRequest("expected { in the JSON body");
    // The reader takes a NUL byte for the end: what comes before one is read
    // alone, and anything from it on refused.
    const std::string_view before_nul = text.substr(0, text.find('\0'));
    FlatObjectReader reader;
    // sax_parse's strict default makes any token after the object a parse error, which the reader
    // reports while in phase done.
    Json::sax_parse(before_nul.begin(), before_nul.end(), &reader);
    // The NUL check follows the parse, so an error before the NUL is the one reported.
    if (before_nul.size() < text.size())
        throw BadRequest("text after the JSON object");
    JsonObject object;
    object.members_ = std::move(reader.members);
    return object;
}

const JsonScalar* JsonObject::find(std::string_view key) const
{
    for (const auto& [name, value] : members_)
        if (name == key)
            return &value;
    return nullptr;
}

void JsonObject::only(std::initializer_list<std::string_view> keys) const
{
    for (const auto& member : members_) {
        bool known = false;
        for (std::string_view key : keys)
            known = known || member.first == key;
        if (!known)
            throw BadRequest("unknown key \"" + member.first + "\"");
    }
}

double finite_number(const JsonScalar& value, const std::string& what)
{
    // Only a double is taken; numbers out of a double's range fail in the parser, so a stored one
    // is finite.
    if (const double* number = std::get_if<double>(&value))
        return *number;
    throw BadRequest(what + " must be a number");
}

int JsonObject::integer(std::string_view key, int low, int high, std::optional<int> fallback) const
{
    const JsonScalar* value = find(key);
    const std::string name(key);
    if (!value) {
        // The fallback covers only an absent key; a key given as null is refused as not a number.
        if (fallback)
            return *fallback;
        throw BadRequest("\"" + name + "\" is missing");
    }
    const double number = finite_number(*value, "\"" + name + "\"");
    // Checks are made on the double before narrowing: 2.5, or 1000 for 0 to 999, is refused, and
    // 1e300 never reaches the int conversion.
    if (number != std::trunc(number) || number < low || number > high)
        throw BadRequest("\"" + name + "\" must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high));
    return int(number);
}

bool JsonObject::boolean(std::string_view key) const
{
    const JsonScalar* value = find(key);
    const std::string name(key);
    if (!value)
        throw BadRequest("\"" + name + "\" is missing");
    if (const bool* flag = std::get_if<bool>(value))
        return *flag;
    throw BadRequest("\"" + name + "\" must be true or false");
}

}  // namespace sim::web
