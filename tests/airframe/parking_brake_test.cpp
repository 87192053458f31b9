// The parking brake light and handle: both pictures hand token 323 to the
// host as it stands; the handle's one area sends the parking brake key
// event once per press, whatever the handle shows, and the handle's token
// table is looked up every update though nothing reads it.
#include <gtest/gtest.h>

#include "tests/airframe/airframe_gauge.h"

namespace {

using namespace airframe_test;

// The token both pictures show, and the key event id the handle sends.
constexpr std::uint32_t PARKING_BRAKE = 323;
constexpr std::uint32_t PARKING_BRAKE_KEY = 0x100d8;
// Index of the icon element. Index 0 is the background.
constexpr int PICTURE = 1;

// One parking-brake gauge, with its background and icon resource ids and its tooltip.
struct Member {
    const char* gauge;
    ID background, icon;
    const char* tooltip;
};

// Streaming a Member prints its gauge name, so each failed expectation followed by << m names the
// gauge it came from.
std::ostream& operator<<(std::ostream& out, const Member& m)
{
    return out << m.gauge;
}

// Both gauges read token 323, but their resource ids and tooltips differ.
const Member members[] = {
    {"parking_brake_light", 0x100, 0x1100, "Park Brake Light"},
    {"parking_brake_handle", 0x1200, 0x1300, "Parking Brake Handle"},
};

// Each icon of two frames lies over its background and hands token 323
// over as it stands, with no threshold.
TEST(ParkingBrake, IconShowsToken323UnchangedOverItsBackground)
{
    for (const Member& m : members) {
        AirframeGauge gauge(m.gauge);
        // The tree is inspected straight after construction, before any update.
        const auto& elements = gauge.gauge().tree.elements();
        ASSERT_EQ(elements.size(), 2u) << m;
        EXPECT_EQ(elements[0].element->resource_id, m.background) << m;
        // The second element is read through the ELEMENT_ICON layout, whose header holds the
        // resource id.
        const auto* icon = reinterpret_cast<const ELEMENT_ICON*>(elements[1].element);
        EXPECT_EQ(icon->header.resource_id, m.icon) << m;
        EXPECT_EQ(icon->num_icons, 2) << m;
        EXPECT_EQ(icon->source_var.id, (ID)PARKING_BRAKE) << m;
        EXPECT_EQ(sim::Host::tooltip(gauge.gauge()), m.tooltip) << m;
        // The values cover fractions, negatives, values above 1 and NaN. The final 0 checks that
        // the icon comes back after NaN.
        for (double value : {0.0, 1.0, 0.5, -1.0, 2.0, NaN, 0.0}) {
            gauge.set({{PARKING_BRAKE, value}});
            Flown flown = gauge.fly();
            // The check uses same(), so NaN passes when NaN is shown.
            EXPECT_TRUE(same(flown.value(PICTURE), value)) << m << " token " << value;
            EXPECT_EQ(flown.last(0).flags, 0x83) << m;
            // The icon gets 0x4 on top of its declared flags, and the background stays as
            // declared.
            EXPECT_EQ(flown.last(PICTURE).flags, 0x83 | 0x4) << m << ": shown, flags kept";
        }
    }
}

// The light reads no token table; the handle looks 323 up every update.
TEST(ParkingBrake, OnlyTheHandleLooksUpItsToken)
{
    // The lookup_var calls each gauge is expected to make during one PRE_UPDATE.
    const struct {
        const char* gauge;
        std::vector<std::string> lookups;
    } cases[] = {
        {"parking_brake_light", {}},
        {"parking_brake_handle", {"lookup_var [323]"}},
    };
    for (const auto& c : cases) {
        AirframeGauge gauge(c.gauge);
        std::vector<std::string> lookups;
        // Of all the host calls recorded during PRE_UPDATE, only lookup_var calls are kept.
        for (const std::string& call : test::service_calls(gauge.host(), gauge.gauge(), PANEL_SERVICE_PRE_UPDATE))
            if (call.starts_with("lookup_var"))
                lookups.push_back(call);
        EXPECT_EQ(lookups, c.lookups) << c.gauge;
    }
}

TEST(ParkingBrakeLight, HasNoClickArea)
{
    // The light's mouse list ends after the tooltip, with no child area to click.
    AirframeGauge light("parking_brake_light");
    EXPECT_EQ(mouse_kinds(light.mouse_list()),
              (std::vector<int>{MOUSE_RECT_PARENT, MOUSE_RECT_USER, MOUSE_RECT_END_PARENT, MOUSE_RECT_EOL}));
}

struct ClickCase {
    PIXPOINT point;
    bool sends;
};

// The box (36, 2, 66, 80) holds x 36 to 101 and y 2 to 81.
TEST(ParkingBrakeHandle, ClickInsideTheBoxSendsTheKeyEventWhateverTheHandleShows)
{
    // Each corner of the box sends, so its edges are inclusive. One pixel past each edge does not
    // send.
    const ClickCase cases[] = {
        {{69, 40}, true},  {{36, 2}, true},   {{101, 2}, true},  {{36, 81}, true},  {{101, 81}, true},
        {{35, 40}, false}, {{102, 40}, false}, {{69, 1}, false}, {{69, 82}, false}, {{10, 10}, false},
    };
    for (const ClickCase& c : cases) {
        for (double handle : {0.0, 1.0}) {
            // A fresh gauge for each point and handle value keeps an earlier press from carrying
            // over.
            AirframeGauge gauge("parking_brake_handle", {{PARKING_BRAKE, handle}});
            gauge.press(c.point);
            Flown flown = gauge.fly(2);
            const std::vector<std::uint32_t> expected =
                c.sends ? std::vector<std::uint32_t>{PARKING_BRAKE_KEY} : std::vector<std::uint32_t>{};
            std::vector<std::uint32_t> sent;
            for (const sim::KeyEventRecord& key : flown.keys) {
                // Every key event is expected to carry the value 0.
                EXPECT_EQ(key.value, 0u);
                sent.push_back(key.id);
            }
            EXPECT_EQ(sent, expected) << c.point.x << "," << c.point.y << " handle " << handle;
            // The press leaves the picture at the token value the host holds.
            EXPECT_EQ(flown.value(PICTURE), handle) << "the handle waits for the host";
            // No sound is played for the click.
            EXPECT_TRUE(flown.sounds.empty());
        }
    }
}

TEST(ParkingBrakeHandle, HoldingSendsOnce)
{
    AirframeGauge gauge("parking_brake_handle");
    // A press given length 12, flown for 15 updates, still yields exactly one key event.
    gauge.press({69, 40}, 12);
    EXPECT_EQ(gauge.fly(15).keys.size(), 1u);
}

TEST(ParkingBrakeHandle, MouseListHasOneSingleClickHandArea)
{
    AirframeGauge gauge("parking_brake_handle");
    const MOUSERECT* list = gauge.mouse_list();
    ASSERT_EQ(mouse_kinds(list), (std::vector<int>{MOUSE_RECT_PARENT, MOUSE_RECT_USER, MOUSE_RECT_CHILD,
                                                   MOUSE_RECT_END_PARENT, MOUSE_RECT_EOL}));
    // The one child area shows the hand cursor, reacts to a single left click and names no event
    // id.
    EXPECT_EQ(list[2].cursor, CURSOR_HAND);
    EXPECT_EQ(list[2].mouse_flags, MOUSE_LEFTSINGLE);
    EXPECT_EQ(list[2].event_id, 0u);
}

bool red(const sim::Pixel& p)
{
    // The pixel must be opaque, with strong red and little green or blue.
    return p.a == 255 && p.r > 150 && p.g < 90 && p.b < 90;
}

// Level, the T's ends lie left and right of the shaft; turned, its left
// end rises and its right end drops.
TEST(ParkingBrakePicture, HandleTurnsWithTheToken)
{
    // The level areas are where the T's ends sit at token 0. turned_right is where the right end
    // lands at token 1.
    const Area level_left{40, 16, 10, 12}, level_right{88, 16, 10, 12}, turned_right{84, 32, 8, 8};
    AirframeGauge handle("parking_brake_handle");
    for (double parked : {0.0, 1.0}) {
        handle.set({{PARKING_BRAKE, parked}});
        const sim::Picture picture = handle.picture();
        EXPECT_EQ(count_pixels(picture, level_left, red) > 40, parked == 0) << "token " << parked;
        EXPECT_EQ(count_pixels(picture, level_right, red) > 40, parked == 0) << "token " << parked;
        EXPECT_EQ(count_pixels(picture, turned_right, red) > 30, parked == 1) << "token " << parked;
    }
}

TEST(ParkingBrakePicture, LampFaceIsWhiteWhenLit)
{
    // The lens holds 80 by 33 = 2640 pixels, and more than 1500 white ones count as lit.
    const Area lens{6, 6, 80, 33};
    AirframeGauge light("parking_brake_light");
    for (double parked : {0.0, 1.0}) {
        light.set({{PARKING_BRAKE, parked}});
        EXPECT_EQ(count_pixels(light.picture(), lens, bright_white) > 1500, parked == 1) << "token " << parked;
    }
}

}  // namespace
