// The autopilot panel drawn at each stage of engaging heading, NAV and
// approach: a lamp shows green exactly while the host reports its mode,
// and pressing a button alone changes no picture. The pictures are kept in
// the test's output directory.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "sim/render/render.h"
#include "tests/support/support.h"
#include "tests/support/scratch_dir.h"

namespace {

// Pixels of a lit green bar: green well above red and blue.
int green_pixels(const sim::Picture& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const sim::Pixel p = picture.pixel(x, y);
            count += p.a > 0 && p.g > p.r + 60 && p.g > p.b + 60;
        }
    return count;
}

const char* const buttons[] = {"ap_heading_hold_button", "ap_nav_hold_button", "ap_approach_hold_button"};

struct Stage {
    const char* name;
    const char* press;  // the button clicked at this stage, or nothing
    std::map<std::uint32_t, double> answer;  // the host's mode tokens afterwards
    std::map<std::string, bool> lit;
};

TEST(AutopilotStages, LampsFollowTheModesTheHostReportsPictureByPicture)
{
    const Stage stages[] = {
        {"1_all_off", nullptr, {{103, 1}}, {}},
        {"2_heading_pressed", "ap_heading_hold_button", {}, {}},
        {"3_heading_held", nullptr, {{106, 1}}, {{"ap_heading_hold_button", true}}},
        {"4_nav_armed", "ap_nav_hold_button", {{106, 0}, {105, 1}}, {{"ap_nav_hold_button", true}}},
        {"5_approach", "ap_approach_hold_button", {{105, 0}, {112, 1}}, {{"ap_approach_hold_button", true}}},
    };
    const auto out = test::process_scratch_dir() / "autopilot_stages";
    std::filesystem::create_directories(out);

    sim::Host host(test::deliverables());
    for (const char* button : buttons)
        host.load(button);
    host.load("autopilot_annunciators");
    host.start();
    host.run_cycles(2);  // past the first draw
    sim::Renderer renderer;

    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        if (stage.press)
            host.press(*host.find(stage.press), {20, 20}, 1);
        for (auto [id, value] : stage.answer)
            host.set_token(id, value);
        host.run_cycles(2);
        for (const char* button : buttons) {
            const sim::Picture picture = renderer.render(*host.find(button), sim::lighting_of(host.tokens()));
            picture.write_png(out / (std::string(stage.name) + "_" + button + ".png"));
            const bool lit = stage.lit.contains(button) && stage.lit.at(button);
            if (lit)
                EXPECT_GT(green_pixels(picture), 40) << button;
            else
                EXPECT_EQ(green_pixels(picture), 0) << button;
        }
        renderer.render(*host.find("autopilot_annunciators"), sim::lighting_of(host.tokens()))
            .write_png(out / (std::string(stage.name) + "_autopilot_annunciators.png"));
    }
}

}  // namespace
