// Window faces read from .bmp files: where they are see-through, how they
// are drawn, and the files they refuse.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/render/window_face.h"
#include "tests/render/render_support.h"

namespace {

// A plain 8-bit colour returned per pixel by the callback passed to bmp_file.
struct Rgb {
    std::uint8_t r, g, b;
};

// A 24-bit .bmp file, rows stored bottom-up and padded to 4 bytes.
std::string bmp_file(int width, int height, auto colour_at)
{
    // Each row takes 3 bytes per pixel, rounded up to a multiple of 4: width 40 gives 120 bytes,
    // and width 5 gives (15 + 3) / 4 * 4 = 16.
    const int row_bytes = (width * 3 + 3) / 4 * 4;
    // The pixel data follows 54 bytes of headers: a 14-byte file header and a 40-byte info header.
    const std::uint32_t size = 54 + row_bytes * height;
    std::string bytes;
    auto u16 = [&](std::uint32_t v) { bytes += char(v & 0xff), bytes += char(v >> 8 & 0xff); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
    bytes += "BM";
    // File header: total size, the two reserved 16-bit fields written as one zero, then the offset
    // 54 where the pixels begin.
    u32(size), u32(0), u32(54);
    // Info header: its own size 40, width, a positive height that marks bottom-up rows, one plane,
    // 24 bits, no compression, the pixel byte count, two resolution fields and zero palette
    // counts.
    u32(40), u32(width), u32(height), u16(1), u16(24), u32(0), u32(row_bytes * height), u32(2835), u32(2835), u32(0),
        u32(0);
    // Rows are written from the last y up to 0, so y = 0 in colour_at is the top row of the image.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = colour_at(x, y);
            // Each BMP pixel is stored as blue, green, red.
            bytes += char(c.b), bytes += char(c.g), bytes += char(c.r);
        }
        bytes.append(std::size_t(row_bytes - width * 3), '\0');
    }
    return bytes;
}

constexpr Rgb face_grey{90, 95, 100};

// 40 x 30: pure black in rows 0 to 9 from column 5 to 34, grey elsewhere.
std::string windshield_face()
{
    // Black for x 5 to 34 and y 0 to 9 makes the see-through box 30 wide and 10 high at (5, 0).
    return bmp_file(40, 30, [](int x, int y) { return y < 10 && x >= 5 && x < 35 ? Rgb{0, 0, 0} : face_grey; });
}

TEST(WindowFace, SeeThroughBoxHoldsEveryPureBlackPixel)
{
    const std::filesystem::path dir = test::scratch_dir("window_face");
    const sim::WindowFace face = sim::WindowFace::read(test::write_file(dir / "windshield.bmp", windshield_face()));
    EXPECT_EQ(face.width(), 40);
    EXPECT_EQ(face.height(), 30);
    EXPECT_EQ(face.see_through(), (sim::PixelBox{5, 0, 30, 10}));

    // Near-black (1,1,1) is opaque, as panel authors use it.
    const sim::WindowFace opaque = sim::WindowFace::read(
        test::write_file(dir / "opaque.bmp", bmp_file(8, 8, [](int, int) { return Rgb{1, 1, 1}; })));
    EXPECT_FALSE(opaque.see_through());
}

TEST(WindowFace, ViewOutShowsOnlyWhereTheFaceIsSeeThrough)
{
    sim::WindowFace face =
        sim::WindowFace::read(test::write_file(test::scratch_dir("window_face") / "windshield.bmp", windshield_face()));
    // Both lighting states are drawn; only the expectation for the grey panel area differs between
    // them.
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "panel lights on" : "by day");
        sim::Picture picture(40, 30);
        cairo_t* cr = cairo_create(picture.surface());
        face.draw(cr, {.panel_lights = night}, {});
        cairo_destroy(cr);
        // The level horizon lies across the middle of the see-through box.
        const sim::Pixel sky = picture.pixel(20, 1);
        // Row 1 is in the upper half of the box and must be opaque and clearly bluer than red; row
        // 8 in the lower half must be redder than blue.
        EXPECT_EQ(sky.a, 255);
        EXPECT_GT(sky.b, sky.r + 40) << test::describe(sky);
        const sim::Pixel ground = picture.pixel(20, 8);
        EXPECT_GT(ground.r, ground.b) << test::describe(ground);
        const sim::Pixel panel = picture.pixel(2, 2);
        // At night the grey face must be darkened below half its red value; by day it must match
        // the file's colour exactly.
        if (night)
            EXPECT_LT(panel.r, face_grey.r / 2) << test::describe(panel);
        else
            EXPECT_EQ(panel, (sim::Pixel{face_grey.r, face_grey.g, face_grey.b, 255}));
    }
}

struct BadFileCase {
    const char* what;
    std::string bytes;
    const char* problem;
};

TEST(WindowFace, RefusesWhatIsNoBitmap)
{
    const std::filesystem::path dir = test::scratch_dir("window_face_bad");
    const std::string good = windshield_face();
    // The first two cases must say "not a BMP"; the truncated cases give an empty problem, which
    // any message contains, so for them only the file name is checked.
    const BadFileCase cases[] = {
        {"empty file", "", "not a BMP"},
        {"another format", "\x89PNG\r\n\x1a\n" + std::string(60, '\0'), "not a BMP"},
        {"pixels cut off", good.substr(0, good.size() / 2), ""},
        {"header only", good.substr(0, 20), ""},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes the same file name, and the message must contain that path.
        const std::filesystem::path file = test::write_file(dir / "face.bmp", c.bytes);
        try {
            sim::WindowFace::read(file);
            ADD_FAILURE() << "accepted";
        } catch (const sim::RenderError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
    // A file that does not exist must also throw RenderError.
    EXPECT_THROW(sim::WindowFace::read(dir / "missing.bmp"), sim::RenderError);
}

}  // namespace
