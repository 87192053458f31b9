/*
 * Reads the side file of expected callouts line by line, trims each line, and skips blank lines
 * and lines starting with '#'. Each remaining name is looked up in sound::callouts() by wav stem
 * or by spoken words, and stored as the table's stem and words, so either spelling gives the same
 * entry. A missing side file gives nullopt rather than an empty list, so callers can tell "no
 * expectations" from "expects none".
 */
#include "sim/film/expected_callouts.h"

#include <algorithm>
#include <sstream>

#include "sim/base/file_reading.h"
#include "sim/base/text_reading.h"
#include "sound/callouts.h"

namespace sim {

namespace {

// Spaces, tabs and a Windows line's carriage return around a name.
constexpr std::string_view BLANKS = " \t\r";

// Builds "stem (words), stem (words)" for the error message; the comma goes in only once the list
// holds an entry.
std::string known_callouts()
{
    std::string list;
    for (const sound::Callout& callout : sound::callouts())
        list += std::string(list.empty() ? "" : ", ") + std::string(callout.file_stem) + " (" +
                std::string(callout.words) + ")";
    return list;
}

}  // namespace

std::filesystem::path expected_callouts_file(const std::filesystem::path& flight)
{
    std::filesystem::path file = flight;
    file.replace_extension(".callouts");
    return file;
}

std::optional<std::vector<ExpectedCallout>> read_expected_callouts(const std::filesystem::path& flight)
{
    const std::filesystem::path file = expected_callouts_file(flight);
    // A failed existence check counts as no side file: nullopt, not an error.
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored))
        return std::nullopt;
    std::istringstream in(read_regular_text(file, CALLOUTS_FILE));
    std::vector<ExpectedCallout> expected;
    for (LineReader lines(in); lines.next();) {
        const std::string name(trim(lines.text(), BLANKS));
        if (name.empty() || name.starts_with('#'))
            continue;
        const auto callouts = sound::callouts();
        const auto found = std::ranges::find_if(callouts, [&](const sound::Callout& callout) {
            return callout.file_stem == name || callout.words == name;
        });
        if (found == callouts.end())
            throw ExpectedCalloutsError(file.string() + ":" + std::to_string(lines.number()) + ": \"" + name +
                                        "\" is no callout; the callouts are " + known_callouts());
        // The table's own spellings are kept, so "vee one" and its stem yield equal entries.
        expected.push_back({std::string(found->file_stem), std::string(found->words)});
    }
    return expected;
}

}  // namespace sim
