// The gauges a 32-bit Windows gauge module holds, read from its file
// without loading or running it: its exported Linkage record, the gauge
// headers it lists, each header's name, the resource number of its
// background (its first element's) and whether it has click areas.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "sim/loader/gauge_records.h"

namespace sim {

// Whether the file is a regular file that starts as a Windows module does
// (the "MZ" of its DOS header).
bool windows_module_file(const std::filesystem::path& file);

// Throws ResourceError naming the file and what is wrong with it.
std::vector<GaugeRecord> read_windows_gauges(const std::filesystem::path& file);
std::vector<GaugeRecord> read_windows_gauges(std::span<const std::uint8_t> file, const std::string& what);

}  // namespace sim
