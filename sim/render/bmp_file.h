// Background bitmaps of panel windows: .bmp files of 8 or 24 bits per
// pixel, uncompressed, as the simulator reads them.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "sim/loader/resources.h"

namespace sim {

// Throws FileError for anything but a regular file of at most BITMAP_FILE's
// size, ResourceError for one that is no such BMP; both name the file and
// what is wrong with it.
ModuleBitmap read_bmp_file(const std::filesystem::path& file);
ModuleBitmap decode_bmp(std::span<const std::uint8_t> file, const std::string& what);

}  // namespace sim
