// The fixture module's bitmaps, read back from the built module, hold
// exactly what its artwork painted under the transparency rule.
#include <gtest/gtest.h>

#include "tests/art/fixture_expectations.h"
#include "tests/art/module_files.h"

namespace {

using art_test::config;

class FixtureModule : public ::testing::Test {
protected:
    // The module is read once for the whole suite into a static pointer that TearDownTestSuite
    // deletes, so every test shares one parsed copy.
    static void SetUpTestSuite()
    {
        resources = new sim::ModuleResources(art_test::read_resources(config().test_gauges / "art_fixture.gau"));
    }
    static void TearDownTestSuite() { delete resources; }

    // Throws instead of returning null, so a missing id fails the test with its number rather than
    // dereferencing nothing.
    static const sim::ModuleBitmap& bitmap(std::uint32_t id)
    {
        const sim::ModuleBitmap* b = resources->find(id);
        if (!b)
            throw std::runtime_error("fixture bitmap " + std::to_string(id) + " is missing");
        return *b;
    }

    static sim::ModuleResources* resources;
};

sim::ModuleResources* FixtureModule::resources = nullptr;

TEST_F(FixtureModule, HoldsEveryBitmapWithItsSizeAndDepth)
{
    struct Row {
        std::uint32_t id;
        int width, height, depth;
    };
    const Row rows[] = {
        {fixture::stripes_8bit, 12, 6, 8},
        {fixture::stripes_24bit, 12, 6, 24},
        {fixture::all_black, 7, 5, 8},
        {fixture::gradient, 64, 48, 8},
    };
    // Together with the lookups below, the count check means the module holds these four bitmaps
    // and no others.
    ASSERT_EQ(resources->bitmaps.size(), std::size(rows));
    for (const Row& row : rows) {
        const auto& b = bitmap(row.id);
        EXPECT_EQ(b.width, row.width) << row.id;
        EXPECT_EQ(b.height, row.height) << row.id;
        EXPECT_EQ(b.depth, row.depth) << row.id;
    }
}

TEST_F(FixtureModule, StripesKeepTheirColoursAtBothDepths)
{
    for (std::uint32_t id : {fixture::stripes_8bit, fixture::stripes_24bit}) {
        const auto& b = bitmap(id);
        for (const fixture::Stripe& s : fixture::stripes)
            for (int x = s.first_column; x < s.first_column + s.columns; ++x)
                for (int y = 0; y < b.height; ++y) {
                    // A stripe with no seen colour must read as black: columns 0–1 were never
                    // painted, and columns 8–9 hold white at alpha 0.3; column 4, painted (3,2,1),
                    // must read (8,8,8).
                    fixture::Colour want = s.seen.value_or(fixture::Colour{0, 0, 0});
                    EXPECT_EQ(b.pixels[std::size_t(y) * b.width + x], (sim::Rgb{want.r, want.g, want.b}))
                        << "bitmap " << id << " pixel (" << x << ", " << y << ")";
                }
    }
}

TEST_F(FixtureModule, BitmapThatDrawsNothingIsAllBlack)
{
    for (const sim::Rgb& p : bitmap(fixture::all_black).pixels)
        ASSERT_EQ(p, sim::Rgb{});
}

TEST_F(FixtureModule, BlackOnlyWhereTheArtworkIsTransparent)
{
    // The manifest gives each bitmap's drawn transparency mask, keyed by resource number, to
    // compare with the stored pixels.
    auto drawn = art_test::read_manifest("art_fixture");
    for (const sim::ModuleBitmap& b : resources->bitmaps) {
        SCOPED_TRACE("bitmap " + std::to_string(b.id));
        ASSERT_TRUE(drawn.contains(b.id));
        EXPECT_TRUE(art_test::black_only_where_transparent(b, drawn.at(b.id)));
    }
    // The hole really is transparent and the darkest corner really is drawn.
    const auto& gradient = bitmap(fixture::gradient);
    // (20,10) is the hole's top-left pixel; (0, height-1) is the bottom-left corner, where the
    // gradient's dark factor is 1 and it paints pure black that must still count as drawn.
    EXPECT_TRUE(gradient.transparent(int(fixture::gradient_hole.x), int(fixture::gradient_hole.y)));
    EXPECT_FALSE(gradient.transparent(0, gradient.height - 1));
}

TEST_F(FixtureModule, PaletteKeepsBlackForTransparencyAlone)
{
    // Only 8-bit bitmaps carry a palette; entry 0 must be black and no other entry may be, so
    // black indices stand for transparency alone.
    for (const sim::ModuleBitmap& b : resources->bitmaps) {
        if (b.depth != 8)
            continue;
        SCOPED_TRACE("bitmap " + std::to_string(b.id));
        ASSERT_FALSE(b.palette.empty());
        EXPECT_EQ(b.palette[0], sim::Rgb{});
        for (std::size_t i = 1; i < b.palette.size(); ++i)
            EXPECT_NE(b.palette[i], sim::Rgb{}) << "palette entry " << i;
    }
}

TEST(ModuleWithoutArtwork, HasNoBitmaps)
{
    // A module built without artwork must still read and carry an empty bitmap list.
    auto resources = art_test::read_resources(config().test_gauges / "art_fixture_plain.gau");
    EXPECT_TRUE(resources.bitmaps.empty());
}

}  // namespace
