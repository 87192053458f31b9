// The gauge a Linux plug-in holds, read from its file without loading it,
// so that none of its code runs: the checks the loader makes of the file
// before it maps it, the exported Linkage record and the header it lists,
// their pointers relocated as the loader would, and the host's rules for
// both. Gives the header's name, the resource number of its background and
// whether it has click areas.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/loader/gauge_records.h"

namespace sim {

// Throws ResourceError naming the file and what is wrong with it.
std::vector<GaugeRecord> read_linux_gauges(std::span<const std::uint8_t> file, const std::string& what);

}  // namespace sim
