/*
 * Reads a token file, TOML pairs of host tokens by name or number plus an optional named table of
 * variable values, and reports each problem with its file and line. read_token_file keeps token
 * writes and named settings in file order in a TokenFile. write_named then hands the named
 * settings to the host, and it fails at a setting's own line when the host says no gauge publishes
 * that name.
 */
#include "sim/render/tokens.h"

#include <toml++/toml.h>

#include "sim/core/host.h"
#include "sim/core/nearest_name.h"
#include "sim/core/token_store.h"

namespace sim {

namespace {

// Messages read "path:line: problem", for example "a.toml:3: unknown token FOO".
[[noreturn]] void fail(const std::filesystem::path& file, int line, const std::string& problem)
{
    throw TokenFileError(file.string() + ":" + std::to_string(line) + ": " + problem);
}

// Every value must be an exact integer in 0..0xFFFFFFFF, so 1.5, true, -1 and 4294967296 all fail.
// The key's line is stored so that write_named can point at it later.
void read_named(const std::filesystem::path& file, const toml::node& node, TokenFile& settings)
{
    const toml::table* table = node.as_table();
    if (!table)
        fail(file, node.source().begin.line, "named must be a table of variable names");
    for (auto&& [key, value] : *table) {
        const std::string name(key.str());
        const std::optional<std::int64_t> number = value.value_exact<std::int64_t>();
        if (!number || *number < 0 || *number > 0xFFFFFFFFll)
            fail(file, value.source().begin.line, "named variable " + name + " must be a whole number of 32 bits");
        settings.named.push_back({{name, std::uint32_t(*number)}, int(key.source().begin.line)});
    }
}

}  // namespace

TokenFile read_token_file(const std::filesystem::path& file)
{
    if (!std::filesystem::exists(file))
        throw TokenFileError(file.string() + ": no such token file");
    toml::table document;
    try {
        document = toml::parse_file(file.string());
    } catch (const toml::parse_error& error) {
        // toml++ gives the line where parsing stopped, and the whole file is rejected.
        fail(file, error.source().begin.line, std::string(error.description()));
    }
    TokenFile settings{.file = file};
    auto read_token = [&](const toml::key& key, const toml::node& value) {
        const std::string name(key.str());
        const std::optional<std::uint32_t> id = TokenStore::resolve(name);
        // Id 0 is refused along with names that do not resolve. did_you_mean adds a suggestion
        // taken from the host's token names.
        if (!id || *id == 0)
            fail(file, key.source().begin.line, "unknown token " + name + did_you_mean(name, token_names()));
        // Every accepted value is stored as a double: 250 becomes 250.0 and true becomes 1.0.
        if (value.is_integer())
            settings.tokens.push_back({*id, double(*value.value<std::int64_t>())});
        else if (value.is_floating_point())
            settings.tokens.push_back({*id, *value.value<double>()});
        else if (value.is_boolean())
            settings.tokens.push_back({*id, *value.value<bool>() ? 1.0 : 0.0});
        else
            fail(file, value.source().begin.line, "token " + name + " must be a number");
    };
    for (auto&& [key, value] : document) {
        // The key "named" is checked first, so it never reaches read_token as a token name.
        if (key.str() == "named") {
            read_named(file, value, settings);
        } else if (const toml::table* section = value.as_table(); section && key.str() == "tokens") {
            // A [tokens] table, as a scenario writes it, holds pairs as well.
            for (auto&& [name, number] : *section)
                read_token(name, number);
        } else {
            // Any other table lands here and fails, either as an unknown token or as a value that
            // is not a number.
            read_token(key, value);
        }
    }
    return settings;
}

void write_named(const TokenFile& settings, Host& host)
{
    for (const NamedSetting& setting : settings.named)
        if (!host.write_named(setting.write.name, setting.write.value))
            fail(settings.file, setting.line,
                 "no gauge publishes the named variable \"" + setting.write.name + "\"");
}

}  // namespace sim
