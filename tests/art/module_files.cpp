/*
 * Finds the built modules, the fixture modules and the artwork manifests through environment
 * variables or build-time defaults. It reads a module's bitmaps with the ELF or PE reader the
 * configuration selects. It parses the artwork program's manifests into transparency masks by
 * resource number and checks a stored bitmap against its mask, pixel by pixel. config() is built
 * on its first call and reused afterwards, so every reader sees the same paths.
 */
#include "tests/art/module_files.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace art_test {
namespace {

// An unset or empty variable falls back to the compiled-in default.
std::filesystem::path setting(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

const Config& config()
{
    // The environment is read only on this first call; windows is true only when ART_MODULE_FORMAT
    // is exactly "pe", so an unset or any other value reads ELF modules.
    static const Config c{
        setting("ART_GAUGES_DIR", ART_GAUGES_DIR),
        setting("ART_TEST_GAUGES_DIR", ART_TEST_GAUGES_DIR),
        setting("ART_ARTWORK_DIR", ART_ARTWORK_DIR),
        setting("ART_MODULE_FORMAT", "elf") == "pe",
    };
    return c;
}

sim::ModuleResources read_resources(const std::filesystem::path& module)
{
    return config().windows ? sim::read_windows_module_resources(module) : sim::read_module_resources(module);
}

std::map<std::uint32_t, DrawnBitmap> read_manifest(const std::string& module)
{
    auto path = config().artwork / module / "manifest.txt";
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("no artwork manifest " + path.string());
    std::map<std::uint32_t, DrawnBitmap> drawn;
    std::string word;
    // Each record is the word "bitmap", then the id, width, height and depth, then height rows of
    // width characters, where '#' marks visible and any other character transparent; for example
    // "bitmap 256 2 1 8 #.".
    while (in >> word) {
        if (word != "bitmap")
            throw std::runtime_error(path.string() + ": unexpected " + word);
        std::uint32_t id;
        DrawnBitmap b;
        in >> id >> b.width >> b.height >> b.depth;
        for (int y = 0; y < b.height; ++y) {
            std::string row;
            in >> row;
            if (row.size() != std::size_t(b.width))
                throw std::runtime_error(path.string() + ": short mask row");
            for (char ch : row)
                b.visible.push_back(ch == '#');
        }
        // A repeated id replaces the earlier record.
        drawn[id] = std::move(b);
    }
    return drawn;
}

}  // namespace art_test

namespace art_test {

::testing::AssertionResult black_only_where_transparent(const sim::ModuleBitmap& bitmap, const DrawnBitmap& drawn)
{
    if (bitmap.width != drawn.width || bitmap.height != drawn.height)
        return ::testing::AssertionFailure() << "stored " << bitmap.width << "x" << bitmap.height << ", drawn "
                                             << drawn.width << "x" << drawn.height;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            bool visible = drawn.visible[std::size_t(y) * drawn.width + x];
            // Fails at the first pixel where the bitmap's transparent() answer equals the mask's
            // visibility, meaning a transparent pixel that was drawn visible or an opaque one that
            // was drawn transparent.
            if (bitmap.transparent(x, y) == visible)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << (visible ? "black but drawn visible"
                                                                              : "not black but drawn transparent");
        }
    return ::testing::AssertionSuccess();
}

}  // namespace art_test
