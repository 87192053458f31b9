// Builds the bytes of a Linux module's .gauge_resources section.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

struct Resource {
    std::uint32_t id = 0;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> pack_resource_section(const std::vector<Resource>& resources);

}  // namespace art
