// Palette images: exact colours when they fit, and never black for a
// visible pixel, however dark, when libimagequant has to reduce them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "art/quantise.h"

namespace {

using art::Rgb;

art::Image image_of(int width, int height, auto colour_at, auto visible_at)
{
    art::Image image{width, height, {}, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(colour_at(x, y));
            image.visible.push_back(visible_at(x, y));
        }
    return image;
}

// Palette entry 0 must be black, with at most 256 entries and no other black entry; a pixel takes
// index 0 exactly when it is transparent.
void expect_black_only_for_transparent(const art::PaletteImage& q, const art::Image& image)
{
    ASSERT_EQ(q.palette[0], art::transparent_black);
    ASSERT_LE(q.palette.size(), 256u);
    for (std::size_t i = 1; i < q.palette.size(); ++i)
        EXPECT_NE(q.palette[i], art::transparent_black) << "palette entry " << i;
    for (std::size_t i = 0; i < q.indices.size(); ++i)
        ASSERT_EQ(q.indices[i] == 0, !image.visible[i]) << "pixel " << i;
}

TEST(Quantise, FewColoursStayExact)
{
    const Rgb colours[] = {{200, 100, 50}, {1, 1, 1}, {0, 0, 0}, {255, 255, 255}, {0, 0, 12}};
    auto image = image_of(
        10, 4, [&](int x, int) { return colours[x % 5]; }, [](int x, int y) { return (x + y) % 3 != 0; });
    auto q = art::quantise(image);

    expect_black_only_for_transparent(q, image);
    // The expected entry is lift_to_visible of each source pixel, so the near-black (1,1,1) and
    // (0,0,0) are compared with their lifted colours.
    for (std::size_t i = 0; i < q.indices.size(); ++i)
        if (image.visible[i])
            EXPECT_EQ(q.palette[q.indices[i]], art::lift_to_visible(image.pixels[i])) << "pixel " << i;
}

TEST(Quantise, ManyColoursKeepDarkVisiblePixelsOffBlack)
{
    // 4096 colours; a quarter of them are within a few steps of black.
    auto colour_at = [](int x, int y) {
        // The top 16 rows use only channel values 0–7, all dark; the remaining rows step by 4 per
        // pixel, giving the spread of colours that forces reduction.
        if (y < 16)
            return Rgb{std::uint8_t(x % 8), std::uint8_t(y % 8), std::uint8_t((x + y) % 8)};
        return Rgb{std::uint8_t(x * 4), std::uint8_t(y * 4), std::uint8_t(255 - x * 2)};
    };
    // Transparent pixels come in 8x8 blocks whose block coordinates sum to a multiple of 5, for
    // example the blocks starting at pixel (0,0) and at (16,24).
    auto image = image_of(64, 64, colour_at, [](int x, int y) { return (x / 8 + y / 8) % 5 != 0; });
    auto q = art::quantise(image);

    expect_black_only_for_transparent(q, image);
    // More than 128 entries shows the reduced palette was well used; the error sums the r, g and b
    // differences per visible pixel against the lifted source, and the channels promote to int so
    // abs sees negative differences.
    EXPECT_GT(q.palette.size(), 128u);
    long total_error = 0, visible = 0;
    for (std::size_t i = 0; i < q.indices.size(); ++i)
        if (image.visible[i]) {
            Rgb want = art::lift_to_visible(image.pixels[i]), got = q.palette[q.indices[i]];
            total_error += std::abs(want.r - got.r) + std::abs(want.g - got.g) + std::abs(want.b - got.b);
            ++visible;
        }
    EXPECT_LT(double(total_error) / visible, 12.0) << "mean error over three channels";
}

TEST(Quantise, AllTransparentHasOnlyBlack)
{
    auto image = image_of(
        3, 3, [](int, int) { return Rgb{50, 60, 70}; }, [](int, int) { return false; });
    auto q = art::quantise(image);
    // With no visible pixel, only the reserved black entry remains and every index is 0.
    EXPECT_EQ(q.palette.size(), 1u);
    expect_black_only_for_transparent(q, image);
}

}  // namespace
