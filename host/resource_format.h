// Layout of the .gauge_resources section of a Linux gauge module: the
// module's bitmap resources, as a Windows module keeps them in its resource
// section. The artwork build writes it and the host reads it. All numbers
// are little-endian 32-bit words.
//
//   header   "GRES", version, entry count
//   entries  resource number, offset, size (offset from the section start)
//   data     each entry's DIB bytes, starting on a 4-byte boundary
#pragma once

#include <cstdint>

namespace gauge_resources {

inline constexpr char section_name[] = ".gauge_resources";
inline constexpr char magic[4] = {'G', 'R', 'E', 'S'};
inline constexpr std::uint32_t version = 1;
inline constexpr std::uint32_t header_size = 12;
inline constexpr std::uint32_t entry_size = 12;

}  // namespace gauge_resources
