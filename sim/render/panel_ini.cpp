#include "sim/render/panel_ini.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "sim/base/text_reading.h"

namespace sim {

const PanelSection* IniFile::section(std::string_view name) const
{
    for (const PanelSection& s : sections)
        if (equal_ignoring_case(s.name, name))
            return &s;
    return nullptr;
}

const PanelKey* find_key(const std::vector<PanelKey>& keys, std::string_view key)
{
    for (const PanelKey& k : keys)
        if (equal_ignoring_case(k.key, key))
            return &k;
    return nullptr;
}

const PanelKey* find_key(const PanelSection& section, std::string_view key)
{
    return find_key(section.keys, key);
}

std::string numbered_name(std::string_view prefix, int number)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string(prefix) + digits;
}

std::optional<int> canonical_number(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || !equal_ignoring_case(name.substr(0, prefix.size()), prefix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 4 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int number = 0;
    for (char c : digits)
        number = number * 10 + (c - '0');
    if (!equal_ignoring_case(numbered_name(prefix, number), name))
        return std::nullopt;
    return number;
}

bool looks_numbered(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || !equal_ignoring_case(name.substr(0, prefix.size()), prefix))
        return false;
    const std::string_view rest = trim(name.substr(prefix.size()), WHITE_SPACE);
    return !rest.empty() && (std::isdigit((unsigned char)rest.front()) || name.size() - prefix.size() <= 3);
}

IniFile read_ini(std::string_view text, const std::filesystem::path& file)
{
    IniFile ini;
    auto syntax = [&](int line, std::string message) {
        ini.findings.push_back({file, line, "syntax", Severity::fault, std::move(message)});
    };
    PanelSection* current = nullptr;
    bool skipping = false;  // inside a repeated section
    int line = 0;
    for (std::string_view content : split(without_byte_order_mark(text), '\n')) {
        ++line;
        if (const std::size_t comment = content.find("//"); comment != std::string_view::npos)
            content = content.substr(0, comment);
        content = trim(content, WHITE_SPACE);
        if (content.empty() || content.front() == ';')
            continue;

        if (content.front() == '[') {
            if (content.back() != ']') {
                syntax(line, "\"" + std::string(content) + "\" lacks its closing ]; the simulator reads no section here");
                current = nullptr;
                skipping = true;
                continue;
            }
            const std::string name(trim(content.substr(1, content.size() - 2), WHITE_SPACE));
            skipping = false;
            current = nullptr;
            if (name.empty()) {
                syntax(line, "empty section name []; the simulator reads no section here");
                skipping = true;
                continue;
            }
            if (const PanelSection* first = ini.section(name)) {
                ini.findings.push_back({file, line, "duplicate-key", Severity::fault,
                                        "[" + name + "] appears again (first at line " + std::to_string(first->line) +
                                            "); the simulator reads only the first"});
                skipping = true;
                continue;
            }
            ini.sections.push_back({name, {}, line});
            current = &ini.sections.back();
            continue;
        }

        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            syntax(line, "\"" + std::string(content) + "\" is neither [section] nor key=value; the simulator ignores it");
            continue;
        }
        const std::string key(trim(content.substr(0, equals), WHITE_SPACE));
        const std::string value(trim(content.substr(equals + 1), WHITE_SPACE));
        if (skipping)
            continue;
        if (!current) {
            syntax(line, "\"" + key + "\" comes before any [section]; the simulator ignores it");
            continue;
        }
        if (key.empty()) {
            syntax(line, "a key is missing before =");
            continue;
        }
        if (const PanelKey* first = find_key(*current, key)) {
            ini.findings.push_back({file, line, "duplicate-key", Severity::fault,
                                    key + " appears again in [" + current->name + "] (first at line " +
                                        std::to_string(first->line) + "); the simulator reads only the first"});
            continue;
        }
        current->keys.push_back({key, value, line});
    }
    return ini;
}

}  // namespace sim
