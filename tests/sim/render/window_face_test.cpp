// Window faces: where they are see-through and how they are drawn.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/render/bmp_file.h"
#include "sim/render/window_face.h"
#include "tests/sim/render/render_support.h"

namespace {

using test::Rgb;
using test::bmp_file;

// The grey every non-window pixel of the test face carries; the view-out test expects it back
// unchanged by day and below half its red with the panel lights on.
constexpr Rgb face_grey{90, 95, 100};

// 40 x 30: pure black in rows 0 to 9 from column 5 to 34, grey elsewhere.
std::string windshield_face()
{
    // Only pure black counts as see-through, so the window is columns 5 to 34 of rows 0 to 9, a
    // box 30 wide and 10 high whose top-left corner is (5, 0).
    return bmp_file(40, 30, [](int x, int y) { return y < 10 && x >= 5 && x < 35 ? Rgb{0, 0, 0} : face_grey; });
}

TEST(WindowFace, SeeThroughBoxHoldsEveryPureBlackPixel)
{
    const std::filesystem::path dir = test::scratch_dir("window_face");
    const sim::ModuleBitmap windshield = sim::read_bmp_file(test::write_file(dir / "windshield.bmp", windshield_face()));
    const sim::WindowFace face(windshield);
    EXPECT_EQ(face.width(), 40);
    EXPECT_EQ(face.height(), 30);
    // The box is the tightest one around the black pixels: 35 - 5 = 30 columns wide and 10 rows
    // high, starting at x 5, y 0.
    EXPECT_EQ(face.see_through(), (sim::PixelBox{5, 0, 30, 10}));

    // Near-black (1,1,1) is opaque, as panel authors use it.
    const sim::ModuleBitmap near_black =
        sim::read_bmp_file(test::write_file(dir / "opaque.bmp", bmp_file(8, 8, [](int, int) { return Rgb{1, 1, 1}; })));
    // A face with no pure black pixel has an empty see-through box, which tests false.
    EXPECT_FALSE(sim::WindowFace(near_black).see_through());
}

TEST(WindowFace, ViewOutShowsOnlyWhereTheFaceIsSeeThrough)
{
    const sim::ModuleBitmap windshield =
        sim::read_bmp_file(test::write_file(test::scratch_dir("window_face") / "windshield.bmp", windshield_face()));
    sim::WindowFace face(windshield);
    // The same face is drawn once by day and once with the panel lights on, so both lighting
    // states must keep the view out of the window and change only the face around it.
    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "panel lights on" : "by day");
        sim::Picture picture(40, 30);
        cairo_t* cr = cairo_create(picture.surface());
        face.draw(cr, {.panel_lights = night}, {});
        cairo_destroy(cr);
        // The level horizon lies across the middle of the see-through box.
        const sim::Pixel sky = picture.pixel(20, 1);
        EXPECT_EQ(sky.a, 255);
        EXPECT_GT(sky.b, sky.r + 40) << test::describe(sky);
        const sim::Pixel ground = picture.pixel(20, 8);
        EXPECT_GT(ground.r, ground.b) << test::describe(ground);
        // Column 2 lies left of the box's first column, 5, so this pixel belongs to the face, not
        // the view.
        const sim::Pixel panel = picture.pixel(2, 2);
        if (night)
            EXPECT_LT(panel.r, face_grey.r / 2) << test::describe(panel);
        else
            EXPECT_EQ(panel, (sim::Pixel{face_grey.r, face_grey.g, face_grey.b, 255}));
    }
}

}  // namespace
