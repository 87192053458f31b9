// The frequency as the host draws it: every pixel of the text falls on the
// dark window of the faceplate, for the widest digits each line shows.
// The pictures are kept in the test's output directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "sim/render/render.h"
#include "tests/radios/radio_support.h"
#include "tests/support/scratch_dir.h"

namespace {

// A pixel counts as dark only when all three channels are below 40, so the faceplate's window must
// be close to black for text to pass.
bool dark(sim::Rgb p)
{
    return p.r < 40 && p.g < 40 && p.b < 40;
}

TEST(RadioPictures, FrequencySitsInTheDarkWindow)
{
    // Each case gives the resource id of the faceplate bitmap, the value for the gauge's line
    // token and the value for token 18; only the ADF cases set the last one nonzero.
    const struct {
        const char* gauge;
        ID faceplate;
        std::uint32_t line;
        std::uint32_t extended;
    } cases[] = {
        {"nav1_panel", 0x1100, 0x8888, 0},
        {"nav2_panel", 0x1200, 0x0000, 0},
        {"com1_panel", 0x1200, 0x3697, 0},
        {"adf_panel", 0x100, 0x888, 0x808},
        {"adf_panel", 0x100, 0x111, 0x101},
    };
    const auto out = test::process_scratch_dir() / "radio_pictures";
    std::filesystem::create_directories(out);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gauge);
        sim::Host host(test::deliverables());
        sim::Gauge& gauge = host.load(c.gauge);
        host.set_token(radio_test::line_token(c.gauge), c.line);
        host.set_token(radio_test::ADF_EXTENDED, c.extended);
        host.start();
        host.run_cycles(2);
        sim::Renderer renderer;
        const sim::Picture picture = renderer.render(gauge, {});
        picture.write_png(out / (std::string(c.gauge) + "_" + radio_test::frequency_line(gauge).text + ".png"));

        const sim::ModuleBitmap* faceplate = gauge.resources.find(c.faceplate);
        ASSERT_NE(faceplate, nullptr);
        int text_pixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const sim::Pixel p = picture.pixel(x, y);
                // The faceplate is indexed row by row with its own width, so the rendered picture
                // must be no wider and no taller than the faceplate bitmap.
                const sim::Rgb under = faceplate->pixels[std::size_t(y) * faceplate->width + x];
                // A pixel that matches the faceplate beneath it is left over from the faceplate;
                // every other pixel counts as text and must lie on a dark faceplate pixel.
                if (sim::Rgb{p.r, p.g, p.b} == under)
                    continue;
                ++text_pixels;
                ASSERT_TRUE(dark(under)) << "text over the faceplate at " << x << "," << y;
            }
        // Requiring more than 200 changed pixels shows that text was really drawn, so the dark
        // check cannot pass on an empty line.
        EXPECT_GT(text_pixels, 200);
    }
}

}  // namespace
