// DIB bytes as the generator writes them read back to the same bitmap, at
// every row padding, in both row orders, and bad DIBs fail with their name.
#include <gtest/gtest.h>

#include <cstring>

#include "art/dib.h"
#include "sim/loader/resources.h"

namespace {

// Builds an image that hides each pixel where (x*7 + y*3) % 4 is 0, so (0,0) is hidden and (1,0)
// is visible (7 % 4 = 3); colours change with x and y, so a swapped or shifted row shows up as a
// wrong pixel.
art::Image test_image(int width, int height)
{
    art::Image image{width, height, {}, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool visible = (x * 7 + y * 3) % 4 != 0;
            image.visible.push_back(visible);
            // At the sizes these tests use, every channel stays within 0..255: red peaks at 140 (x
            // = 4), green at 100 (y = 3), and blue never falls below 188.
            image.pixels.push_back(visible ? art::Rgb{std::uint8_t(20 + x * 30), std::uint8_t(40 + y * 20),
                                                      std::uint8_t(200 - x * y)}
                                           : art::transparent_black);
        }
    return image;
}

void expect_same_pixels(const sim::ModuleBitmap& read, const std::vector<art::Rgb>& want)
{
    ASSERT_EQ(read.pixels.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(read.pixels[i], (sim::Rgb{want[i].r, want[i].g, want[i].b})) << "pixel " << i;
}

// Reads a little-endian 32-bit field; the top byte is cast first so that shifting it by 24 cannot
// overflow a signed int.
std::uint32_t word(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

class DibRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(DibRoundTrip, TrueColour)
{
    auto image = test_image(GetParam(), 3);
    auto read = sim::decode_dib(art::encode_dib(image), 0x1300, "test");
    EXPECT_EQ(read.id, 0x1300u);
    EXPECT_EQ(read.depth, 24);
    EXPECT_EQ(read.width, GetParam());
    EXPECT_EQ(read.height, 3);
    expect_same_pixels(read, image.pixels);
}

TEST_P(DibRoundTrip, Palette)
{
    auto q = art::quantise(test_image(GetParam(), 3));
    auto read = sim::decode_dib(art::encode_dib(q), 0x100, "test");
    EXPECT_EQ(read.depth, 8);
    EXPECT_EQ(read.indices, q.indices);
    ASSERT_EQ(read.palette.size(), q.palette.size());
    // The decoder's expanded pixels must equal each index looked up in the quantised palette.
    std::vector<art::Rgb> shown;
    for (auto index : q.indices)
        shown.push_back(q.palette[index]);
    expect_same_pixels(read, shown);
}

// Widths 1 to 5 cover every row padding of both depths.
INSTANTIATE_TEST_SUITE_P(Widths, DibRoundTrip, ::testing::Range(1, 6));

TEST(Dib, TopDownRowsReadInTheSameOrder)
{
    auto image = test_image(3, 4);
    auto dib = art::encode_dib(image);
    // At width 3 and 24 bits, a row holds 9 bytes padded to 12; rows start right after the 40-byte
    // info header because a true-colour DIB carries no palette.
    const std::size_t rows_at = 40, stride = 12;
    auto flipped = dib;
    // Reverses the four rows so the first stored row is the image's top row, then writes -4 into
    // the height field at byte 8, which by the DIB format marks top-down storage.
    for (std::size_t y = 0; y < 4; ++y)
        std::memcpy(&flipped[rows_at + y * stride], &dib[rows_at + (3 - y) * stride], stride);
    std::int32_t negative = -4;
    std::memcpy(&flipped[8], &negative, 4);
    expect_same_pixels(sim::decode_dib(flipped, 1, "test"), image.pixels);
}

TEST(Dib, BmpFileIsTheDibAfterItsFileHeader)
{
    auto q = art::quantise(test_image(5, 2));
    auto dib = art::encode_dib(q);
    auto file = art::bmp_file(dib);
    // The 14-byte file header holds "BM", the total file size at byte 2 and, at byte 10, the
    // offset of the rows: past itself, the 40-byte info header and four bytes per palette entry.
    ASSERT_EQ(file.size(), dib.size() + 14);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(word(file, 2), file.size());
    EXPECT_EQ(word(file, 10), 14 + 40 + 4 * q.palette.size()) << "offset of the pixel rows";
    EXPECT_TRUE(std::equal(dib.begin(), dib.end(), file.begin() + 14));
}

TEST(Dib, MalformedBytesAreRefusedByName)
{
    auto good = art::encode_dib(art::quantise(test_image(4, 4)));
    struct Case {
        const char* name;
        void (*spoil)(std::vector<std::uint8_t>&);
        const char* says;
    };
    // Each case spoils the good palette DIB at an info-header offset: 14 is bits per pixel, 16
    // compression, 32 and 33 the low bytes of the colour count (a count of 1 leaves later indices
    // unmapped, +512 overflows), and 4 the low byte of the width, turning 4 into 0.
    const Case cases[] = {
        {"rows cut short", [](auto& b) { b.resize(b.size() - 1); }, "pixel rows"},
        {"header cut short", [](auto& b) { b.resize(20); }, "runs past the end"},
        {"four bits per pixel", [](auto& b) { b[14] = 4; }, "bits per pixel"},
        {"compressed", [](auto& b) { b[16] = 1; }, "compressed"},
        {"palette too large", [](auto& b) { b[33] = 2; }, "palette"},
        {"index past the palette", [](auto& b) { b[32] = 1; }, "palette"},
        {"zero width", [](auto& b) { b[4] = 0; }, "empty"},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        c.spoil(bytes);
        try {
            // The decoder must throw ResourceError whose message contains both the label passed
            // here and the case's phrase; returning normally fails the case.
            sim::decode_dib(bytes, 0x100, "mod.gau: bitmap 0x100");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const sim::ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find("mod.gau: bitmap 0x100"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

}  // namespace
