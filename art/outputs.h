// Files the build takes from one module's drawn bitmaps, all in one folder:
//   bitmap_<id>.bmp       each bitmap as a .bmp file, for the resource compiler
//   resources.rc          "<id> BITMAP <file>" for each, for Windows modules
//   gauge_resources.bin   the .gauge_resources section of Linux modules
//   gauge_resources.cpp   puts that section into the module when compiled
//   manifest.txt          size, depth and transparency mask of each bitmap
//   preview/<id>.png, preview/<id>_x8.png   how each looks on the panel
#pragma once

#include <filesystem>
#include <vector>

#include "art/build.h"

namespace art {

void write_outputs(const std::filesystem::path& dir, const std::vector<BuiltBitmap>& bitmaps);

}  // namespace art
