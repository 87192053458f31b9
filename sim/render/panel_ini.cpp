/*
 * Splits panel-file text into sections and keys the way the simulator's profile reader does, and
 * provides the case-insensitive lookups and numbered-name checks built on them. read_ini makes one
 * pass over the lines: it strips comments and blanks, opens a section at each new header, and
 * appends each key the first time its name appears. Repeated sections and keys, malformed headers
 * and stray lines become findings through a FindingLimit. IniFile::section looks names up through
 * by_name, which maps lower-cased names to indices into sections.
 */
#include "sim/render/panel_ini.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "sim/base/text_reading.h"
#include "sim/render/finding_limit.h"

namespace sim {

std::string lower_case(std::string_view name)
{
    std::string lower(name);
    // Each byte goes through unsigned char, which keeps bytes above 0x7F within tolower's defined
    // range.
    for (char& c : lower)
        c = char(std::tolower((unsigned char)c));
    return lower;
}

const PanelSection* IniFile::section(std::string_view name) const
{
    const auto found = by_name.find(lower_case(name));
    return found != by_name.end() ? &sections[found->second] : nullptr;
}

const PanelKey* find_key(const std::vector<PanelKey>& keys, std::string_view key)
{
    // Returns the first match by file order, which is the key read_ini kept when a name was
    // repeated.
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
    // %02d pads to at least two digits: 7 gives "07", 100 gives "100".
    std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string(prefix) + digits;
}

std::optional<int> canonical_number(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || !equal_ignoring_case(name.substr(0, prefix.size()), prefix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    // At most four digits, so the sum below cannot overflow int.
    if (digits.size() > 4 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int number = 0;
    for (char c : digits)
        number = number * 10 + (c - '0');
    // The name must rebuild exactly. "gauge007" parses to 7, but numbered_name gives "gauge07", so
    // the result is nullopt. "gauge100" rebuilds and passes.
    if (!equal_ignoring_case(numbered_name(prefix, number), name))
        return std::nullopt;
    return number;
}

bool looks_numbered(std::string_view name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || !equal_ignoring_case(name.substr(0, prefix.size()), prefix))
        return false;
    const std::string_view rest = trim(name.substr(prefix.size()), WHITE_SPACE);
    // The name counts if the trimmed rest starts with a digit ("Window 01", "gauge1") or the
    // suffix is at most three characters ("gaugeXY").
    return !rest.empty() && (std::isdigit((unsigned char)rest.front()) || name.size() - prefix.size() <= 3);
}

namespace {

// The line of `text` starting at `at`, without its line end (LF, CR LF or
// a lone CR, as the simulator's profile reader takes them); `at` moves past it.
std::string_view next_line(std::string_view text, std::size_t& at)
{
    // find_first_of gives npos when no line end follows; min turns it into text.size().
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    const std::string_view line = text.substr(at, end - at);
    // CR LF skips two characters and anything else one. On the last line, at becomes size + 1,
    // which ends the loop. Text ending in a line break yields one more empty line, which is
    // skipped.
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return line;
}

}  // namespace

IniFile read_ini(std::string_view text, const std::filesystem::path& file)
{
    IniFile ini;
    FindingLimit limit(ini.findings);
    // Findings are filed under the header line in force, or 0 before any header.
    int scope = 0;  // the line of the header of the section the lines below belong to
    auto finding = [&](int about, int line, const char* kind, std::string message) {
        limit.add(about, {file, line, kind, Severity::fault, std::move(message)});
    };
    PanelSection* current = nullptr;
    std::unordered_map<std::string, int> keys;  // of the current section: lower-case key, line
    bool skipping = false;  // inside a repeated section
    int line = 0;
    text = without_byte_order_mark(text);
    for (std::size_t at = 0; at <= text.size();) {
        std::string_view content = next_line(text, at);
        ++line;
        // A // anywhere cuts the line, inside a value too.
        if (const std::size_t comment = content.find("//"); comment != std::string_view::npos)
            content = content.substr(0, comment);
        content = trim(content, WHITE_SPACE);
        if (content.empty() || content.front() == ';')
            continue;

        if (content.front() == '[') {
            // A header that names no section belongs with the lines around it.
            current = nullptr;
            skipping = true;
            if (content.back() != ']') {
                finding(scope, line, "syntax",
                        "\"" + std::string(content) + "\" lacks its closing ]; the simulator reads no section here");
                continue;
            }
            const std::string name(trim(content.substr(1, content.size() - 2), WHITE_SPACE));
            if (name.empty()) {
                finding(scope, line, "syntax", "empty section name []; the simulator reads no section here");
                continue;
            }
            const auto [first, added] = ini.by_name.try_emplace(lower_case(name), ini.sections.size());
            if (!added) {
                // A repeated section's findings are filed under its first occurrence's line.
                scope = ini.sections[first->second].line;
                finding(scope, line, "duplicate-key",
                        "[" + name + "] appears again (first at line " + std::to_string(scope) +
                            "); the simulator reads only the first");
                continue;
            }
            skipping = false;
            scope = line;
            ini.sections.push_back({name, {}, line});
            current = &ini.sections.back();
            keys = decltype(keys)();  // clear() would wipe every bucket a large section left
            continue;
        }

        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            finding(scope, line, "syntax",
                    "\"" + std::string(content) + "\" is neither [section] nor key=value; the simulator ignores it");
            continue;
        }
        const std::string key(trim(content.substr(0, equals), WHITE_SPACE));
        const std::string value(trim(content.substr(equals + 1), WHITE_SPACE));
        // Skipping is tested only after the = check, so lines without = in a skipped section still
        // become syntax findings.
        if (skipping)
            continue;
        if (!current) {
            finding(scope, line, "syntax", "\"" + key + "\" comes before any [section]; the simulator ignores it");
            continue;
        }
        if (key.empty()) {
            finding(scope, line, "syntax", "a key is missing before =");
            continue;
        }
        // The key is matched in lower case, so "File" after "file" is a duplicate and only the
        // first is kept.
        if (const auto [first, added] = keys.try_emplace(lower_case(key), line); !added) {
            finding(scope, line, "duplicate-key",
                    key + " appears again in [" + current->name + "] (first at line " + std::to_string(first->second) +
                        "); the simulator reads only the first");
            continue;
        }
        current->keys.push_back({key, value, line});
    }
    limit.close(file);
    return ini;
}

}  // namespace sim
