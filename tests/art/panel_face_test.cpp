// Painted window faces: where they are see-through, where the glareshield
// lies, and that each recess follows its gauge's placement.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "art/panel_face.h"

namespace {

using art::FaceGauge;
using art::FaceKind;
using art::FaceWindow;

// The rectangles span rows 60–80 for the mode button, 64–80 for the readout and 30–60 for the call
// button; the instrument starts at row 120.
const FaceGauge mode_button{"ap_heading_hold_button", {100, 60, 40, 20}};
const FaceGauge readout{"heading_window", {150, 64, 50, 16}};
const FaceGauge call_button{"radar_call_button", {250, 30, 30, 30}};
const FaceGauge instrument{"attitude_director", {40, 120, 80, 70}};

bool pure_black(art::Rgb p) { return p == art::Rgb{0, 0, 0}; }

int brightness(art::Rgb p) { return p.r + p.g + p.b; }

art::Rgb at(const art::Image& image, int x, int y) { return image.pixels[std::size_t(y) * image.width + x]; }

struct SeeThroughCase {
    const char* what;
    FaceWindow window;
    int clear_rows;  // rows from the top that are pure black; no other pixel is
};

// In the first case the see-through rows end 10 px above the mode button's top at 60; in the
// second, the call button's top at 30 pulls that edge up to 20.
const SeeThroughCase see_through_cases[] = {
    {"main panel: above the glareshield, 10 px over the autopilot row",
     {FaceKind::main_panel, 300, 200, {mode_button, readout, instrument}}, 50},
    {"main panel: a gauge starting above the row's lower edge lifts the glareshield",
     {FaceKind::main_panel, 300, 200, {mode_button, call_button, instrument}}, 20},
    {"main panel without an autopilot row: no glareshield, nothing see-through",
     {FaceKind::main_panel, 300, 200, {instrument}}, 0},
    {"systems window: nothing see-through",
     {FaceKind::pedestal_and_systems, 300, 200, {mode_button, instrument, {"throttle_pedestal", {60, 150, 100, 40}}}}, 0},
};

TEST(PanelFace, PureBlackOnlyAboveTheGlareshield)
{
    for (const SeeThroughCase& c : see_through_cases) {
        SCOPED_TRACE(c.what);
        const art::Image face = art::draw_panel_face(c.window);
        ASSERT_EQ(face.width, c.window.width);
        ASSERT_EQ(face.height, c.window.height);
        // Counts pixels whose pure blackness disagrees with lying above clear_rows; zero means
        // black fills exactly those rows and appears nowhere else, and nowhere at all when
        // clear_rows is 0.
        int wrong = 0;
        for (int y = 0; y < face.height; ++y)
            for (int x = 0; x < face.width; ++x)
                if (pure_black(at(face, x, y)) != (y < c.clear_rows))
                    ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PanelFace, GlareshieldHoldsTheAutopilotRow)
{
    const FaceWindow main{FaceKind::main_panel, 300, 200, {mode_button, readout, instrument}};
    const std::optional<art::Band> band = art::glareshield_of(main);
    ASSERT_TRUE(band);
    // The top at 50 matches the see-through edge; the bottom must reach row 80, where both row
    // gauges end, yet stay above the instrument's top at 120.
    EXPECT_EQ(band->top, 50);
    EXPECT_GE(band->bottom, 80);       // below the mode button and the readout
    EXPECT_LT(band->bottom, 120);      // above the instrument below
    // A systems window gets no glareshield even when it holds an autopilot gauge.
    EXPECT_FALSE(art::glareshield_of({FaceKind::pedestal_and_systems, 300, 200, {mode_button}}));
}

TEST(PanelFace, RecessFollowsTheGaugePlacement)
{
    const art::Rect left{30, 100, 60, 60}, right{200, 100, 60, 60};
    for (const art::Rect& place : {left, right}) {
        const art::Rect empty = place.x == left.x ? right : left;
        SCOPED_TRACE(place.x);
        const art::Image face =
            art::draw_panel_face({FaceKind::pedestal_and_systems, 300, 200, {{"engine_cluster", place}}});
        // For the left placement, the recess centre (60,130) is compared with the same spot
        // (230,130) on the bare half, and the lip is sampled at (93,130); the right placement
        // swaps these, with its lip at (263,130).
        const art::Rgb in_recess = at(face, int(place.centre().x), int(place.centre().y));
        const art::Rgb on_face = at(face, int(empty.centre().x), int(empty.centre().y));
        EXPECT_LT(brightness(in_recess) + 90, brightness(on_face));
        // The lit lip just past the recess's lower right corner.
        const art::Rgb lip = at(face, int(place.x + place.width + 3), int(place.y + place.height / 2));
        EXPECT_GT(brightness(lip), brightness(in_recess) + 90);
    }
}

}  // namespace
