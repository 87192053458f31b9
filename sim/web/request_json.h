// Request bodies of the cockpit's API: one flat JSON object whose values
// are numbers, booleans, strings or null.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sim::web {

// A request the server turns down, with its one-line reason.
struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using JsonScalar = std::variant<std::nullptr_t, bool, double, std::string>;

class JsonObject {
public:
    using Members = std::vector<std::pair<std::string, JsonScalar>>;

    // Throws BadRequest for anything but one flat object (nested values,
    // repeated keys and trailing text included).
    static JsonObject parse(std::string_view text);

    const Members& members() const { return members_; }
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // Every key is one of these; BadRequest names the first that is not.
    void only(std::initializer_list<std::string_view> keys) const;

    // A whole number in [low, high]; fallback when the key is absent.
    int integer(std::string_view key, int low, int high, std::optional<int> fallback = std::nullopt) const;
    bool boolean(std::string_view key) const;

private:
    const JsonScalar* find(std::string_view key) const;
    Members members_;
};

// A finite number, or BadRequest naming what.
double finite_number(const JsonScalar& value, const std::string& what);

}  // namespace sim::web
