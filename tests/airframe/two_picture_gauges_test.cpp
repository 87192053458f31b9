// The three two-picture gauges (spoiler indicator, gear lever, battery
// switch): the icon hands its token to the host as it stands, with no
// threshold, and the background is the root under it.
#include <gtest/gtest.h>

#include "tests/airframe/airframe_gauge.h"

namespace {

using namespace airframe_test;

// Index of the icon element, above the background at 0.
constexpr int PICTURE = 1;

// One gauge: the token it shows, its resource ids, its declared flags and its tooltip.
struct Member {
    const char* gauge;
    std::uint32_t token;
    ID background, icon;
    FLAGS background_flags, icon_flags;
    const char* tooltip;
};

std::ostream& operator<<(std::ostream& out, const Member& m)
{
    return out << m.gauge;
}

// Token 326 is the same id that the flap panel reads as its left spoiler token. The gear lever
// alone declares 0x4083 for both elements.
const Member members[] = {
    {"spoiler_indicator", 326, 0x1200, 0x1400, 0x83, 0x83, "Spoilers Indicator"},
    {"gear_lever", 331, 0x1200, 0x1400, 0x4083, 0x4083, "Gear Lever"},
    {"battery_switch", 364, 0x1100, 0x1200, 0x83, 0x83, "Battery Switch"},
};

TEST(TwoPictureGauges, IconShowsItsTokenUnchanged)
{
    for (const Member& m : members) {
        AirframeGauge gauge(m.gauge);
        // 10 and 10.5 show unchanged, so unlike the flap panel's spoiler lamps there is no
        // threshold at 10.
        for (double value : {0.0, 1.0, 10.0, 10.5, -1.0, NaN, 0.0}) {
            gauge.set({{m.token, value}});
            const double shown = gauge.fly().value(PICTURE);
            EXPECT_TRUE(same(shown, value)) << m << " token " << value << " gave " << shown;
        }
    }
}

TEST(TwoPictureGauges, TreeIsTheBackgroundWithOneIconOfTwoFrames)
{
    for (const Member& m : members) {
        // Token 1 is set at construction, so the flown icon is on its second frame.
        AirframeGauge gauge(m.gauge, {{m.token, 1}});
        Flown flown = gauge.fly();
        const auto& elements = gauge.gauge().tree.elements();
        ASSERT_EQ(elements.size(), 2u) << m;
        EXPECT_EQ(elements[0].element->resource_id, m.background) << m;
        EXPECT_EQ(elements[1].element->resource_id, m.icon) << m;
        const auto* icon = reinterpret_cast<const ELEMENT_ICON*>(elements[1].element);
        EXPECT_EQ(icon->num_icons, 2) << m;
        // The icon switches straight to the frame its value names.
        EXPECT_EQ(icon->switch_type, ICON_SWITCH_TYPE_STEP_TO) << m;
        EXPECT_EQ(flown.last(0).flags, (std::int32_t)m.background_flags) << m;
        // The icon gets 0x4 on top of its declared flags, and the background keeps its declared
        // flags unchanged.
        EXPECT_EQ(flown.last(PICTURE).flags, (std::int32_t)(m.icon_flags | 0x4)) << m << ": shown, flags kept";
        EXPECT_EQ(sim::Host::tooltip(gauge.gauge()), m.tooltip) << m;
    }
}

TEST(SpoilerIndicator, HasNoClickArea)
{
    AirframeGauge indicator("spoiler_indicator");
    EXPECT_EQ(mouse_kinds(indicator.mouse_list()),
              (std::vector<int>{MOUSE_RECT_PARENT, MOUSE_RECT_USER, MOUSE_RECT_END_PARENT, MOUSE_RECT_EOL}));
}

bool lit_orange(const sim::Pixel& p)
{
    // The pixel must be opaque, with high red, medium green and low blue.
    return p.a == 255 && p.r > 200 && p.g > 100 && p.b < 90;
}

// Frame 0 dull, frame 1 orange; a frame the module does not hold leaves
// the striped flag in view.
TEST(SpoilerIndicatorPicture, LampLitOnlyForOneAndTheFlagBehindOtherFrames)
{
    // The lens holds 77 by 29 = 2233 pixels.
    const Area lens{4, 4, 77, 29};
    AirframeGauge indicator("spoiler_indicator");
    const struct {
        double token;
        bool orange, flag;
    } cases[] = {{0, false, false}, {1, true, false}, {0.5, false, false}, {2, false, true}, {-1, false, true}};
    for (const auto& c : cases) {
        indicator.set({{326, c.token}});
        const sim::Picture picture = indicator.picture();
        EXPECT_EQ(count_pixels(picture, lens, lit_orange) > 1000, c.orange) << "token " << c.token;
        EXPECT_EQ(count_pixels(picture, lens, bright_white) > 600, c.flag) << "token " << c.token;
    }
}

}  // namespace
