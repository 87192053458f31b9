// Where the built modules and their drawn artwork are, and how to read them:
// Linux modules through their .gauge_resources section, Windows ones (when
// the tests run for a Windows build) through their resource section.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sim/loader/resources.h"

namespace art_test {

struct Config {
    std::filesystem::path gauges;       // deliverables
    std::filesystem::path test_gauges;  // fixture modules
    std::filesystem::path artwork;      // <artwork>/<module>/manifest.txt
    bool windows = false;
};

// Build paths of the Linux build, or those named by ART_GAUGES_DIR,
// ART_TEST_GAUGES_DIR, ART_ARTWORK_DIR and ART_MODULE_FORMAT (elf or pe).
const Config& config();

sim::ModuleResources read_resources(const std::filesystem::path& module);

struct DrawnBitmap {
    int width = 0;
    int height = 0;
    int depth = 0;
    std::vector<bool> visible;  // the artwork's transparency mask
};

// What the artwork program drew for a module, by resource number.
std::map<std::uint32_t, DrawnBitmap> read_manifest(const std::string& module);

}  // namespace art_test

#include <gtest/gtest.h>

namespace art_test {

// Black exactly where the artwork left the bitmap transparent, and nowhere
// else.
::testing::AssertionResult black_only_where_transparent(const sim::ModuleBitmap& bitmap, const DrawnBitmap& drawn);

}  // namespace art_test
