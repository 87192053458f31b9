// A gauge module's bitmap resources, read from its file: the
// .gauge_resources section of a Linux module (see host/resource_format.h) or
// the BITMAP resources of a Windows one. Each bitmap is a DIB of 8 or 24
// bits per pixel; black is the transparent colour.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "sim/base/input_error.h"

namespace sim {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

struct ModuleBitmap {
    std::uint32_t id = 0;  // resource number
    int width = 0;
    int height = 0;
    int depth = 0;                       // 8 or 24 bits per pixel
    std::vector<Rgb> pixels;             // row by row from the top; (0,0,0) is transparent
    std::vector<Rgb> palette;            // 8-bit bitmaps only
    std::vector<std::uint8_t> indices;   // 8-bit bitmaps only: palette index of each pixel
    std::uint64_t serial = 0;            // unique to this decoding, for caches of pictures

    bool transparent(int x, int y) const { return pixels[std::size_t(y) * width + x] == Rgb{}; }
};

struct ModuleResources {
    std::vector<ModuleBitmap> bitmaps;  // by resource number

    const ModuleBitmap* find(std::uint32_t id) const;
};

// Entries of one resource directory, and bitmaps of one module: a gauge
// module holds a few dozen bitmaps, a large one a few hundred.
inline constexpr std::uint32_t MOST_RESOURCE_ENTRIES = 8192;

// Every failure names the file and what is wrong with it.
struct ResourceError : InputError {
    using InputError::InputError;
};

// A module file's bytes, read whole if it is a regular file within the
// size a module may have; ResourceError names the file when it is not.
std::vector<std::uint8_t> read_module_file(const std::filesystem::path& path);

// A Linux module; one without a .gauge_resources section has no bitmaps.
ModuleResources read_module_resources(const std::filesystem::path& path);
// A Windows module (32- or 64-bit); one without resources has no bitmaps.
ModuleResources read_windows_module_resources(const std::filesystem::path& path);
// The same from the bytes of a file; errors name `what`.
ModuleResources read_module_resources(std::span<const std::uint8_t> file, const std::string& what);
ModuleResources read_windows_module_resources(std::span<const std::uint8_t> file, const std::string& what);

// One bitmap from the bytes of its resource; errors name `what`.
ModuleBitmap decode_dib(std::span<const std::uint8_t> dib, std::uint32_t id, const std::string& what);

}  // namespace sim
