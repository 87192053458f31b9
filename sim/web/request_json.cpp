#include "sim/web/request_json.h"

#include <cmath>
#include <cstdlib>

namespace sim::web {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    JsonObject::Members object()
    {
        JsonObject::Members members;
        expect('{');
        if (peek() == '}') {
            ++at_;
            return members;
        }
        while (true) {
            std::string key = string();
            for (const auto& member : members)
                if (member.first == key)
                    throw BadRequest("key \"" + key + "\" appears twice");
            expect(':');
            members.emplace_back(std::move(key), scalar());
            const char next = peek();
            ++at_;
            if (next == '}')
                return members;
            if (next != ',')
                throw BadRequest("expected , or } in the JSON body");
        }
    }

    void end()
    {
        peek();
        if (at_ < text_.size())
            throw BadRequest("text after the JSON object");
    }

private:
    char peek()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
        return at_ < text_.size() ? text_[at_] : '\0';
    }

    void expect(char c)
    {
        if (peek() != c)
            throw BadRequest(std::string("expected ") + c + " in the JSON body");
        ++at_;
    }

    bool word(std::string_view w)
    {
        if (text_.substr(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }

    std::string string()
    {
        expect('"');
        std::string out;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return out;
            if ((unsigned char)c < 0x20)
                throw BadRequest("control character in a JSON string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size())
                break;
            const char e = text_[at_++];
            switch (e) {
            case '"': case '\\': case '/': out += e; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                if (at_ + 4 > text_.size())
                    throw BadRequest("short \\u escape in a JSON string");
                const std::string hex(text_.substr(at_, 4));
                char* stop = nullptr;
                const long code = std::strtol(hex.c_str(), &stop, 16);
                if (*stop != '\0' || code < 0 || code > 0x7f)
                    throw BadRequest("only ASCII \\u escapes are taken");
                out += char(code);
                at_ += 4;
                break;
            }
            default: throw BadRequest("bad escape in a JSON string");
            }
        }
        throw BadRequest("unterminated JSON string");
    }

    JsonScalar scalar()
    {
        const char c = peek();
        if (c == '"')
            return string();
        if (word("true"))
            return true;
        if (word("false"))
            return false;
        if (word("null"))
            return nullptr;
        if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = at_;
            while (at_ < text_.size() && std::string_view("+-.eE0123456789").find(text_[at_]) != std::string_view::npos)
                ++at_;
            const std::string number(text_.substr(start, at_ - start));
            char* stop = nullptr;
            const double value = std::strtod(number.c_str(), &stop);
            if (*stop != '\0' || !std::isfinite(value))
                throw BadRequest("bad number " + number + " in the JSON body");
            return value;
        }
        if (c == '{' || c == '[')
            throw BadRequest("nested values are not taken");
        throw BadRequest("expected a value in the JSON body");
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

JsonObject JsonObject::parse(std::string_view text)
{
    Reader reader(text);
    JsonObject object;
    object.members_ = reader.object();
    reader.end();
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
    if (const double* number = std::get_if<double>(&value))
        return *number;
    throw BadRequest(what + " must be a number");
}

int JsonObject::integer(std::string_view key, int low, int high, std::optional<int> fallback) const
{
    const JsonScalar* value = find(key);
    const std::string name(key);
    if (!value) {
        if (fallback)
            return *fallback;
        throw BadRequest("\"" + name + "\" is missing");
    }
    const double number = finite_number(*value, "\"" + name + "\"");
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
