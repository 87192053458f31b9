// The host's rules for a gauge module's records, kept by the loader on the
// records it maps and by the reader of a Linux plug-in's file on those it
// reads: each gives the broken rule, or "" when it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/loader/elf_image.h"

namespace sim {

// The exported Linkage and ImportTable records are as large as the host reads them.
std::string record_size_problem(const ExportedObjects& objects);
std::string linkage_problem(std::uint32_t module_id, std::uint32_t version);
// The linkage lists exactly one gauge header.
std::string header_count_problem(std::size_t headers);
std::string header_version_problem(std::uint32_t version);

}  // namespace sim
