// What a gauge module's file says of its gauges, read without loading it,
// so that none of its code runs: a Linux plug-in's or a 32-bit Windows
// module's gauges, each with its name, the size of its background bitmap
// and whether it has click areas.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sim {

struct GaugeFacts {
    struct Size {
        int width, height;
    };
    std::string name;
    std::optional<Size> background;  // none when the module holds no bitmap of that number
    bool clickable = false;
};

// Throws ResourceError naming the file when it is not a regular file of a
// module's size, or when its gauges or its bitmaps cannot be read.
std::vector<GaugeFacts> read_module_facts(const std::filesystem::path& file);
std::vector<GaugeFacts> read_module_facts(std::span<const std::uint8_t> file, const std::string& what);

}  // namespace sim
