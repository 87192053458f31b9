// What one gauge module holds and does, found by loading it into a
// throw-away host: its elements and the tokens they follow, its click
// areas and the key events and sounds each sends when pressed, the tokens
// it looks up, its named variables and the sound files it names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/records.h"

namespace sim {

struct ElementProfile {
    int index = 0;
    int parent = -1;
    std::string kind;
    std::uint32_t resource = 0;
    PIXPOINT position{};
    std::uint32_t flags = 0;
    std::vector<std::uint32_t> tokens = {};  // source variables and tokens its callbacks look up
};

struct AreaProfile {
    PIXBOX box{};  // in gauge pixels
    int cursor = 0;
    std::uint32_t flags = 0;
    std::uint32_t event_id = 0;  // the key event the record itself names, 0 for none
    std::uint32_t help_id = 0;
    bool has_callback = false;
    bool reachable = true;  // false when other areas cover every pixel of it
    std::vector<std::uint32_t> keys = {};  // sent when pressed once
    std::vector<std::string> sounds = {};  // played when pressed once
};

struct GaugeProfile {
    std::string deliverable = {};
    std::string gauge_name = {};
    std::optional<std::string> tooltip = {};
    std::vector<ElementProfile> elements = {};
    std::vector<AreaProfile> areas = {};
    std::vector<std::uint32_t> tokens = {};        // every token it reads, sorted
    std::vector<std::uint32_t> running_keys = {};  // key events sent in the cycles without a press
    std::vector<std::string> named = {};           // named variables it registers
    std::vector<std::string> sound_files = {};     // .wav names in the module's data
};

// Loads, starts and runs the gauge, presses each area once, then stops it.
// Throws ModuleError for a module that cannot be loaded.
GaugeProfile profile_gauge(const std::filesystem::path& gauges_dir, const std::string& deliverable);

// The deliverable names of the .gau files in a folder, sorted; throws
// ModuleError naming a missing folder.
std::vector<std::string> gauge_names(const std::filesystem::path& gauges_dir);

// Every module of the folder, profiled in name order; throws for a folder
// without modules or a module that cannot be loaded.
std::vector<GaugeProfile> profile_folder(const std::filesystem::path& gauges_dir);

// Throws ModuleError for a gauge the folder does not hold, with the nearest
// name it does hold.
void check_gauge_exists(const std::filesystem::path& gauges_dir, const std::string& deliverable);

std::string cursor_name(int cursor);
std::string mouse_flags_text(std::uint32_t flags);
std::string token_unit(std::uint32_t id);

}  // namespace sim
