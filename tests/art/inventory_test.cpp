// Every built module holds exactly the bitmaps its gauge draws with: the
// numbers, sizes and depths below, no icon frame the gauge leaves without a
// bitmap, and black only where the artwork is transparent.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "tests/art/module_files.h"

namespace {

using art_test::config;

enum class Kind {
    drawn,      // present
    all_black,  // present, every pixel black
    absent,     // a frame an element names that the module does not hold
};

struct Expected {
    std::string_view module;
    std::uint32_t id;
    int width;
    int height;
    int depth;
    Kind kind = Kind::drawn;
};

// One row per bitmap of each deliverable, in resource order: every file of
// rows in tests/art/inventory/, gathered by the build.
constexpr Expected inventory[] = {
#include "inventory_rows.inc"
};

std::vector<std::filesystem::path> built_modules()
{
    std::vector<std::filesystem::path> modules;
    if (std::filesystem::is_directory(config().gauges))
        for (const auto& entry : std::filesystem::directory_iterator(config().gauges))
            if (entry.path().extension() == ".gau")
                modules.push_back(entry.path());
    std::sort(modules.begin(), modules.end());
    return modules;
}

TEST(ArtworkInventory, EveryBuiltModuleHoldsItsListedBitmaps)
{
    auto modules = built_modules();
    if (modules.empty())
        GTEST_SKIP() << "no modules built in " << config().gauges;

    for (const auto& path : modules) {
        std::string module = path.stem().string();
        SCOPED_TRACE(path.string());
        auto resources = art_test::read_resources(path);

        std::set<std::uint32_t> listed;
        for (const Expected& row : inventory) {
            if (row.module != module)
                continue;
            listed.insert(row.id);
            const sim::ModuleBitmap* bitmap = resources.find(row.id);
            if (row.kind == Kind::absent) {
                EXPECT_EQ(bitmap, nullptr) << "bitmap 0x" << std::hex << row.id << " must be absent";
                continue;
            }
            if (!bitmap) {
                ADD_FAILURE() << "bitmap 0x" << std::hex << row.id << " is missing";
                continue;
            }
            EXPECT_EQ(bitmap->width, row.width) << "bitmap 0x" << std::hex << row.id;
            EXPECT_EQ(bitmap->height, row.height) << "bitmap 0x" << std::hex << row.id;
            EXPECT_EQ(bitmap->depth, row.depth) << "bitmap 0x" << std::hex << row.id;
            if (row.kind == Kind::all_black)
                for (const sim::Rgb& p : bitmap->pixels)
                    ASSERT_EQ(p, sim::Rgb{}) << "bitmap 0x" << std::hex << row.id << " must be all black";
        }
        EXPECT_FALSE(listed.empty()) << module << " has no rows in the artwork inventory";
        for (const sim::ModuleBitmap& bitmap : resources.bitmaps)
            EXPECT_TRUE(listed.contains(bitmap.id)) << "bitmap 0x" << std::hex << bitmap.id << " is not listed";
    }
}

TEST(ArtworkInventory, BlackOnlyWhereTheArtworkIsTransparent)
{
    auto modules = built_modules();
    if (modules.empty())
        GTEST_SKIP() << "no modules built in " << config().gauges;

    for (const auto& path : modules) {
        std::string module = path.stem().string();
        auto resources = art_test::read_resources(path);
        if (resources.bitmaps.empty())
            continue;
        auto drawn = art_test::read_manifest(module);
        for (const sim::ModuleBitmap& bitmap : resources.bitmaps) {
            SCOPED_TRACE(module + " bitmap " + std::to_string(bitmap.id));
            ASSERT_TRUE(drawn.contains(bitmap.id)) << "not in the module's artwork";
            EXPECT_TRUE(art_test::black_only_where_transparent(bitmap, drawn.at(bitmap.id)));
        }
    }
}

}  // namespace
