// The trim panel: the STAB marker's y is the elevator trim times 50, which
// the host scales by -0.371428571428571 into pixels up the window; every
// other axis passes its token-less source and never moves.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/airframe/airframe_gauge.h"

namespace {

using namespace airframe_test;

// Only the STAB marker reads a token. The indices start at 1 because the background is element 0.
constexpr std::uint32_t ELEVATOR_TRIM = 783;
constexpr int RUDDER = 1, STAB = 2, AILERONS = 3;

// An elevator trim value and the y that the STAB marker's callback must return.
struct TrimCase {
    double trim;
    double stab_y;  // the callback's result
};

// The callback returns y equal to 50 times the trim, so -0.25 gives -12.5, and NaN passes through.
// x is always 0, and the RUDDER and AILERONS markers stay at 0 on both axes.
TEST(TrimPanel, StabMarkerTakesFiftyTimesTheTrimAndTheOthersStay)
{
    const TrimCase cases[] = {
        {0, 0}, {1, 50}, {-1, -50}, {0.5, 25}, {-0.25, -12.5}, {3, 150}, {1e-3, 0.05}, {NaN, NaN},
    };
    AirframeGauge panel("trim_panel");
    for (const TrimCase& c : cases) {
        panel.set({{ELEVATOR_TRIM, c.trim}});
        Flown flown = panel.fly();
        EXPECT_TRUE(same(flown.last(STAB).y.value(), c.stab_y)) << "trim " << c.trim;
        EXPECT_EQ(flown.last(STAB).x, 0) << "trim " << c.trim;
        for (int marker : {RUDDER, AILERONS}) {
            EXPECT_EQ(flown.last(marker).x, 0) << marker;
            EXPECT_EQ(flown.last(marker).y, 0) << marker;
        }
    }
}

TEST(TrimPanel, RecordsAsDeclared)
{
    // Expected slider declarations. Only STAB has a y token and a y scale, and no slider has an x
    // source or x scale.
    const struct {
        ID bitmap;
        PIXPOINT position;
        ID y_token;
        double y_scale;
    } markers[] = {
        {0x1100, {147, 32}, 0, 0},
        {0x1200, {199, 39}, 783, -0.371428571428571},
        {0x1300, {271, 38}, 0, 0},
    };
    AirframeGauge panel("trim_panel");
    Flown flown = panel.fly();
    const auto& elements = panel.gauge().tree.elements();
    // The tree holds the background and then three sliders.
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0].element->resource_id, 0x100);
    EXPECT_EQ(flown.last(0).flags, 0x4083);
    for (int i = 0; i < 3; ++i) {
        const auto* slider = reinterpret_cast<const ELEMENT_SLIDER*>(elements[i + 1].element);
        EXPECT_EQ(slider->header.element_type, ELEMENT_TYPE_SLIDER) << i;
        EXPECT_EQ(slider->header.resource_id, markers[i].bitmap) << i;
        EXPECT_EQ(slider->header.position.x, markers[i].position.x) << i;
        EXPECT_EQ(slider->header.position.y, markers[i].position.y) << i;
        EXPECT_EQ(slider->source_var_x.id, 0) << i;
        EXPECT_EQ(slider->scale_x, 0) << i;
        EXPECT_EQ(slider->source_var_y.id, markers[i].y_token) << i;
        EXPECT_EQ(slider->scale_y, markers[i].y_scale) << i;
        // The double nearest -13/35 differs from the double of the 15-digit literal, so an exact
        // compare against the fraction must fail.
        EXPECT_NE(slider->scale_y, -13.0 / 35) << "stored to 15 digits, not the fraction";
        EXPECT_EQ(flown.last(i + 1).flags, 0x4083 | 0x4) << i;
    }
}

TEST(TrimPanel, NoClickAreaAndNoTokenTable)
{
    AirframeGauge panel("trim_panel");
    EXPECT_EQ(mouse_kinds(panel.mouse_list()),
              (std::vector<int>{MOUSE_RECT_PARENT, MOUSE_RECT_USER, MOUSE_RECT_END_PARENT, MOUSE_RECT_EOL}));
    EXPECT_EQ(sim::Host::tooltip(panel.gauge()), "Trims position indicator");
    // PRE_UPDATE makes no lookup_var call, so the panel keeps no token table.
    for (const std::string& call : test::service_calls(panel.host(), panel.gauge(), PANEL_SERVICE_PRE_UPDATE))
        EXPECT_FALSE(call.starts_with("lookup_var")) << call;
}

// A trim value and the top row the STAB bar must occupy.
struct MarkerPicture {
    double trim;
    int stab_top;  // 39 moved by the trim's pixels, rounded
};

// A white bar fills the STAB marker's rows at its place and nowhere else
// in the window; the RUDDER and AILERONS bars stay put.
TEST(TrimPanelPicture, StabMarkerMovesUpForPositiveTrim)
{
    const Area rudder{147, 32, 6, 20}, ailerons{271, 38, 61, 7};
    // Each top row is 39 plus 50 times the trim times -0.371428571428571, rounded. Trim 1 gives
    // 20.43, so 20; trim -1 gives 57.57, so 58; trim 1.3 gives 14.86, so 15.
    const MarkerPicture cases[] = {{0, 39}, {1, 20}, {-1, 58}, {0.5, 30}, {1.3, 15}};
    AirframeGauge panel("trim_panel");
    for (const MarkerPicture& c : cases) {
        panel.set({{ELEVATOR_TRIM, c.trim}});
        const sim::Picture picture = panel.picture();
        const Area stab{199, c.stab_top, 26, 7};
        // The bar is 26 by 7 = 182 pixels, and more than 150 of them must be white.
        EXPECT_GT(count_pixels(picture, stab, bright_white), 150) << "trim " << c.trim;
        const int window_top = 16, window_bottom = 69;
        // The rows above the bar and below its 7 rows, in a 24-wide column inside the window's
        // rows 16 to 69, must hold no white.
        const int elsewhere =
            count_pixels(picture, {200, window_top, 24, c.stab_top - window_top}, bright_white) +
            count_pixels(picture, {200, c.stab_top + 7, 24, window_bottom - (c.stab_top + 7)}, bright_white);
        EXPECT_EQ(elsewhere, 0) << "trim " << c.trim << ": the window is dark away from the marker";
        EXPECT_GT(count_pixels(picture, rudder, bright_white), 100) << "trim " << c.trim;
        EXPECT_GT(count_pixels(picture, ailerons, bright_white), 380) << "trim " << c.trim;
    }
}

}  // namespace
