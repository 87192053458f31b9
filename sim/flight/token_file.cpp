/*
 * Reads a TOML token file into a TokenFile, then later applies its named variables to a Host.
 * Top-level pairs and pairs inside a [tokens] table become token writes through read_token_pair.
 * The [named] table becomes named settings that each keep the line of their key. Every problem is
 * thrown as a TokenFileError whose message begins with the file and line.
 */
#include "sim/flight/token_file.h"

#include <toml++/toml.h>

#include "sim/base/file_reading.h"
#include "sim/flight/token_pair.h"
#include "sim/host/host.h"

namespace sim {

namespace {

// Marked noreturn because the callers, including read_token_pair's fail callback, go on as if the
// value were valid; a message reads like "panel.toml:7: unknown token X".
[[noreturn]] void fail(const std::filesystem::path& file, int line, const std::string& problem)
{
    throw TokenFileError(file.string() + ":" + std::to_string(line) + ": " + problem);
}

void read_named(const std::filesystem::path& file, const toml::node& node, TokenFile& settings)
{
    const toml::table* table = node.as_table();
    if (!table)
        fail(file, node.source().begin.line, "named must be a table of variable names");
    for (auto&& [key, value] : *table) {
        const std::string name(key.str());
        const auto* number = value.as_integer();
        // Only an integer from 0 to 0xFFFFFFFF passes, so -1, 4294967296 and 1.5 (a float, not an
        // integer) are all rejected.
        if (!number || number->get() < 0 || number->get() > 0xFFFFFFFFll)
            fail(file, value.source().begin.line, "named variable " + name + " must be a whole number of 32 bits");
        // The key's line is kept so that write_named can point at it if no gauge takes the name.
        settings.named.push_back({{name, std::uint32_t(number->get())}, int(key.source().begin.line)});
    }
}

}  // namespace

TokenFile read_token_file(const std::filesystem::path& file)
{
    std::error_code ignored;
    // The error_code overload makes a filesystem error read as a missing file instead of throwing
    // filesystem_error.
    if (!std::filesystem::exists(file, ignored))
        throw TokenFileError(file.string() + ": no such token file");
    const std::string text = read_regular_text(file, TOKEN_FILE);
    toml::table document;
    try {
        document = toml::parse(text, file.string());
    } catch (const toml::parse_error& error) {
        // toml++ reports the line of the parse error, so syntax problems carry the same file:line
        // prefix as every other problem.
        fail(file, error.source().begin.line, std::string(error.description()));
    }
    TokenFile settings{.file = file};
    auto read_token = [&](const toml::key& key, const toml::node& value) {
        settings.tokens.push_back(
            read_token_pair(key, value, [&](int line, const std::string& problem) { fail(file, line, problem); }));
    };
    for (auto&& [key, value] : document) {
        // "named" is matched before anything else, so any value under that key goes to read_named,
        // which rejects anything but a table.
        if (key.str() == "named") {
            read_named(file, value, settings);
        } else if (const toml::table* section = value.as_table(); section && key.str() == "tokens") {
            // A [tokens] table, as a scenario writes it, holds pairs as well.
            for (auto&& [name, number] : *section)
                read_token(name, number);
        } else {
            // Every other key, including a table not called "tokens", is read as one token pair by
            // its key's name.
            read_token(key, value);
        }
    }
    return settings;
}

// Settings are written in file order, and the first name the host refuses throws; the settings
// before it stay written and the ones after it are never written.
void write_named(const TokenFile& settings, Host& host)
{
    for (const NamedSetting& setting : settings.named)
        if (!host.write_named(setting.write.name, setting.write.value))
            fail(settings.file, setting.line,
                 "no gauge publishes the named variable \"" + setting.write.name + "\"");
}

}  // namespace sim
