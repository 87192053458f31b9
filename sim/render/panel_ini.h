// The INI layer of panel files: sections and keys as the simulator's
// profile reader sees them. Keys and section names match without regard to
// case; the first of a repeated key or section is the one read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sim/render/panel_config.h"

namespace sim {

// Sections in file order, each with its keys (the first of each name);
// lines that are neither, repeated keys and repeated sections become
// findings. Lines end at LF, CR LF or a lone CR.
struct IniFile {
    std::vector<PanelSection> sections;
    std::vector<PanelFinding> findings;
    std::unordered_map<std::string, std::size_t> by_name = {};  // lower-case name: index in sections

    const PanelSection* section(std::string_view name) const;
};
IniFile read_ini(std::string_view text, const std::filesystem::path& file);

// The name in lower case, as sections and keys are matched.
std::string lower_case(std::string_view name);

const PanelKey* find_key(const std::vector<PanelKey>& keys, std::string_view key);
const PanelKey* find_key(const PanelSection& section, std::string_view key);

// N of a name written <prefix>NN exactly as the simulator asks for it
// (two digits at least: Window00, gauge07, gauge100); nullopt otherwise.
std::optional<int> canonical_number(std::string_view name, std::string_view prefix);
// A name that starts with the prefix and was surely meant as one of these
// (Window 01, gauge1, gaugeXY) but is not one.
bool looks_numbered(std::string_view name, std::string_view prefix);
std::string numbered_name(std::string_view prefix, int number);

}  // namespace sim
