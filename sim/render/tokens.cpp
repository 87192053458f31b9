#include "sim/render/tokens.h"

#include <toml++/toml.h>

#include "sim/core/token_store.h"

namespace sim {

std::vector<TokenWrite> read_token_file(const std::filesystem::path& file)
{
    auto fail = [&](const toml::source_region& where, const std::string& problem) {
        throw TokenFileError(file.string() + ":" + std::to_string(where.begin.line) + ": " + problem);
    };
    if (!std::filesystem::exists(file))
        throw TokenFileError(file.string() + ": no such token file");
    toml::table document;
    try {
        document = toml::parse_file(file.string());
    } catch (const toml::parse_error& error) {
        fail(error.source(), std::string(error.description()));
    }
    std::vector<TokenWrite> writes;
    for (auto&& [key, value] : document) {
        const std::string name(key.str());
        const std::optional<std::uint32_t> id = TokenStore::resolve(name);
        if (!id || *id == 0)
            fail(key.source(), "unknown token \"" + name + "\"");
        if (value.is_integer())
            writes.push_back({*id, double(*value.value<std::int64_t>())});
        else if (value.is_floating_point())
            writes.push_back({*id, *value.value<double>()});
        else if (value.is_boolean())
            writes.push_back({*id, *value.value<bool>() ? 1.0 : 0.0});
        else
            fail(value.source(), "token " + name + " must be a number");
    }
    return writes;
}

}  // namespace sim
