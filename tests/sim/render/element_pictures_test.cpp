// Pictures of the fixture gauge: the pixels that show each element kind's
// rule at work.
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "sim/render/text.h"
#include "tests/sim/render/render_support.h"

namespace {

namespace rf = render_fixture;
using test::describe;
using test::opaque;

bool is(const sim::Pixel& p, rf::Colour c, int tolerance = 6)
{
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance &&
           p.a == 255;
}

// Pixels that hold `c` in a box of the picture.
int count(const sim::Picture& picture, rf::Box box, bool (*test)(const sim::Pixel&))
{
    int found = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            found += test(picture.pixel(x, y));
    return found;
}

bool is_background(const sim::Pixel& p) { return p == opaque(rf::background); }
bool is_not_background(const sim::Pixel& p) { return !is_background(p); }
bool is_bright(const sim::Pixel& p) { return p.r > 180 && p.g > 180 && p.b > 180; }

class ElementPictures : public ::testing::Test {
protected:
    test::FixtureHost fixture;
};

// A pixel `distance` from the needle's pivot in a direction given in
// degrees clockwise on screen from pointing right.
rf::Spot from_pivot(double degrees, double distance)
{
    const double a = degrees * std::numbers::pi / 180;
    return {int(std::floor(rf::needle_pivot.x + distance * std::cos(a))),
            int(std::floor(rf::needle_pivot.y + distance * std::sin(a)))};
}

struct NeedleCase {
    const char* what;
    double value;
    double degrees;  // where the needle must point
};

const NeedleCase needle_cases[] = {
    {"first row", 0, 0},
    {"middle row", 10, -90},
    {"last row", 20, -180},
    {"between the first rows", 5, -45},
    {"between the last rows", 15, -135},
    {"below the first row", -50, 0},
    {"above the last row", 99, -180},
};

TEST_F(ElementPictures, NeedlePointsWhereItsTableSays)
{
    for (const NeedleCase& c : needle_cases) {
        SCOPED_TRACE(c.what);
        fixture.set({{rf::needle_token, c.value}});
        const sim::Picture picture = fixture.draw();
        // Along the needle up to the rows' points (50 px out); nothing on
        // the other side of the pivot.
        for (double distance : {15.0, 30.0, 50.0}) {
            const rf::Spot on = from_pivot(c.degrees, distance);
            EXPECT_TRUE(is(picture.pixel(on.x, on.y), rf::needle_yellow))
                << "at (" << on.x << ", " << on.y << ") " << describe(picture.pixel(on.x, on.y));
        }
        for (double distance : {15.0, 40.0}) {
            const rf::Spot off = from_pivot(c.degrees + 180, distance);
            EXPECT_EQ(picture.pixel(off.x, off.y), opaque(rf::background)) << "at (" << off.x << ", " << off.y << ")";
        }
    }
}

TEST(NeedleTable, RowsStoredOutOfOrderDrawTheSameNeedle)
{
    test::FixtureHost fixture({"render_fixture", "render_fixture_unsorted"});
    for (double value : {-5.0, 0.0, 5.0, 10.0, 15.0, 20.0, 25.0}) {
        SCOPED_TRACE("value " + std::to_string(value));
        fixture.set({{rf::needle_token, value}});
        fixture.host.run_cycle();
        const sim::Picture sorted = fixture.picture("render_fixture");
        const sim::Picture unsorted = fixture.picture("render_fixture_unsorted");
        int differences = 0;
        for (int y = 0; y < rf::height; ++y)
            for (int x = 0; x < rf::width; ++x)
                differences += sorted.pixel(x, y) != unsorted.pixel(x, y);
        EXPECT_EQ(differences, 0);
    }
}

struct HiddenCase {
    const char* what;
    std::uint32_t hide;
    bool needle_shown;
    bool child_shown;
};

const HiddenCase hidden_cases[] = {
    {"shown", 0, true, true},
    {"hidden bit", rf::hide_needle, false, true},
    {"subtree bit", rf::hide_tree, false, false},
    {"both bits", rf::hide_needle | rf::hide_tree, false, false},
};

TEST_F(ElementPictures, HiddenBitsHideTheElementOrItsSubtree)
{
    const rf::Spot needle = from_pivot(0, 30);
    const rf::Spot child{rf::slider.x + 5, rf::slider.y + 5};  // the slider, the needle's child
    for (const HiddenCase& c : hidden_cases) {
        SCOPED_TRACE(c.what);
        fixture.set({{rf::hide_token, double(c.hide)}, {rf::needle_token, 0}});
        const sim::Picture picture = fixture.draw();
        EXPECT_EQ(is(picture.pixel(needle.x, needle.y), rf::needle_yellow), c.needle_shown);
        EXPECT_EQ(picture.pixel(child.x, child.y) == opaque(rf::slider_cyan), c.child_shown);
        if (!c.child_shown) {
            EXPECT_EQ(count(picture, rf::label, is_not_background), 0) << "the text further down the tree";
        }
    }
}

TEST_F(ElementPictures, SliderMovesByValueTimesScale)
{
    struct Case {
        double x, y;
        rf::Spot shown;
    };
    const Case cases[] = {
        {0, 0, {rf::slider.x, rf::slider.y}},
        {10, -5, {rf::slider.x + 20, rf::slider.y - 5}},  // right 10 x 2, up 5 x 1
    };
    for (const Case& c : cases) {
        fixture.set({{rf::slider_x_token, c.x}, {rf::slider_y_token, c.y}});
        const sim::Picture picture = fixture.draw();
        EXPECT_EQ(picture.pixel(c.shown.x, c.shown.y), opaque(rf::slider_cyan));
        EXPECT_EQ(picture.pixel(c.shown.x + rf::slider.width - 1, c.shown.y + rf::slider.height - 1),
                  opaque(rf::slider_cyan));
        EXPECT_EQ(picture.pixel(c.shown.x + rf::slider.width, c.shown.y + rf::slider.height), opaque(rf::background));
    }
}

TEST_F(ElementPictures, IconShowsTheFrameItsValueNames)
{
    struct Case {
        double value;
        std::optional<rf::Colour> shown;  // none: nothing drawn
    };
    const Case cases[] = {
        {0, rf::icon_green}, {0.99, rf::icon_green}, {1, rf::icon_blue}, {1.9, rf::icon_blue},
        {2, std::nullopt},  // declared, but the module holds no such bitmap
        {7, std::nullopt},   {-1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        fixture.set({{rf::icon_token, c.value}});
        const sim::Picture picture = fixture.draw();
        EXPECT_EQ(picture.pixel(rf::icon.x + 5, rf::icon.y + 5), opaque(c.shown.value_or(rf::background)));
    }
}

TEST_F(ElementPictures, MovingImageTravelsBehindItsMask)
{
    struct Case {
        const char* what;
        double x, y;
        int shift_x, shift_y;  // the picture pixel seen at the window's top-left corner
    };
    // x travels 0..100 and y 100..0 over 20 picture pixels each.
    const Case cases[] = {
        {"at the minimums", 0, 100, 0, 0},      {"at the maximums", 100, 0, 20, 20},
        {"half way", 50, 50, 10, 10},           {"a quarter", 25, 75, 5, 5},
        {"beyond both", 150, -50, 20, 20},      {"before both", -10, 120, 0, 0},
        {"x beyond, y before", 150, 150, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.set({{rf::moving_x_token, c.x}, {rf::moving_y_token, c.y}});
        const sim::Picture picture = fixture.draw();
        // Transparent mask pixels show the picture.
        for (auto [dx, dy] : {std::pair{0, 0}, std::pair{rf::mask_open_columns - 1, rf::moving.height - 1}})
            EXPECT_EQ(picture.pixel(rf::moving.x + dx, rf::moving.y + dy),
                      opaque(rf::picture_pixel(c.shift_x + dx, c.shift_y + dy)));
        // Drawn mask pixels show themselves in front of it.
        for (int dy : {0, rf::moving.height - 1})
            EXPECT_EQ(picture.pixel(rf::moving.x + rf::mask_open_columns, rf::moving.y + dy), opaque(rf::mask_orange));
        // Nothing of the picture outside the mask's rectangle.
        const rf::Box around{rf::moving.x - 2, rf::moving.y - 2, rf::moving.width + 4, rf::moving.height + 14};
        for (int y = around.y; y < around.y + around.height; ++y)
            for (int x = around.x; x < around.x + around.width; ++x) {
                const bool inside = x >= rf::moving.x && x < rf::moving.x + rf::moving.width && y >= rf::moving.y &&
                                    y < rf::moving.y + rf::moving.height;
                if (!inside)
                    ASSERT_EQ(picture.pixel(x, y), opaque(rf::background)) << "at (" << x << ", " << y << ")";
            }
    }
}

TEST_F(ElementPictures, SpriteTurnsAndShiftsAboutItsCentre)
{
    struct Expect {
        rf::Spot at;
        rf::Colour colour;
    };
    struct Case {
        const char* what;
        double rotation, x, y;
        std::vector<Expect> pixels;
    };
    // The mark sits 7..15 px above the texture's centre (190,80).
    const Case cases[] = {
        {"upright", 0, 0, 0, {{{190, 69}, rf::mark_magenta}, {{179, 80}, rf::texture_grey}}},
        {"90 degrees: counterclockwise", 90, 0, 0, {{{179, 80}, rf::mark_magenta}, {{190, 69}, rf::texture_grey}}},
        {"-90 degrees: clockwise", -90, 0, 0, {{{201, 80}, rf::mark_magenta}, {{190, 69}, rf::texture_grey}}},
        {"shifted right", 0, 5, 0, {{{195, 69}, rf::mark_magenta}, {{188, 69}, rf::texture_grey}}},
        {"a shift turns with the texture", 90, 0, 10, {{{189, 80}, rf::mark_magenta}, {{179, 80}, rf::background}}},
        {"clipped by the mask's rectangle", 0, 0, 40, {{{183, 108}, rf::texture_grey}, {{183, 112}, rf::background}}},
        {"behind a transparent mask pixel where the texture is not", 0, 0, 0, {{{165, 55}, rf::background}}},
        {"not a number counts as 0", std::nan(""), std::nan(""), 0,
         {{{190, 69}, rf::mark_magenta}, {{179, 80}, rf::texture_grey}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.set({{rf::sprite_rotation_token, c.rotation}, {rf::sprite_x_token, c.x}, {rf::sprite_y_token, c.y}});
        const sim::Picture picture = fixture.draw();
        for (const Expect& e : c.pixels)
            EXPECT_TRUE(is(picture.pixel(e.at.x, e.at.y), e.colour))
                << "at (" << e.at.x << ", " << e.at.y << ") " << describe(picture.pixel(e.at.x, e.at.y));
        // The mask's index line stays in front of the texture however it turns.
        for (int dy = 0; dy < rf::sprite_index.height; ++dy)
            EXPECT_EQ(picture.pixel(rf::sprite_index.x, rf::sprite_index.y + dy), opaque(rf::index_green));
    }
}

TEST_F(ElementPictures, ImagesPlacedFarOutsideThePictureAreNotDrawn)
{
    // A shift of 1000 pixels already takes each image out of the picture.
    const struct {
        const char* what;
        std::uint32_t token;
        double value;
        double rotation;  // of the sprite
    } cases[] = {
        {"slider", rf::slider_x_token, 5e17, 0},
        {"slider the other way", rf::slider_y_token, -1e300, 0},
        {"turned sprite", rf::sprite_x_token, 1e18, 30},
        {"turned sprite the other way", rf::sprite_y_token, -1e18, -45},
        {"turned sprite beyond the largest number", rf::sprite_x_token, std::numeric_limits<double>::max(), 90},
        {"sprite shifted just beyond reach", rf::sprite_x_token, 0x1p22, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.set({{rf::slider_x_token, 0}, {rf::slider_y_token, 0}, {rf::sprite_x_token, 0}, {rf::sprite_y_token, 0},
                     {rf::sprite_rotation_token, c.rotation}, {c.token, c.value > 0 ? 1000 : -1000}});
        const sim::Picture out_of_sight = fixture.draw();
        fixture.set({{c.token, c.value}});
        const auto difference = test::first_difference(fixture.draw(), out_of_sight);
        EXPECT_FALSE(difference) << *difference;
    }
}

TEST_F(ElementPictures, StringShowsOnlyWhatFitsItsBoxFromTheLeft)
{
    fixture.set({{rf::text_token, 7}});
    const sim::Picture picture = fixture.draw();
    // "TEST" then 199 blanks and the 7: the word at the box's left, nothing
    // after it, nothing outside the box.
    EXPECT_GT(count(picture, {rf::label.x, rf::label.y, 40, rf::label.height}, is_bright), 20);
    EXPECT_EQ(count(picture, {rf::label.x + 45, rf::label.y, rf::label.width - 45, rf::label.height}, is_not_background),
              0);
    // Twelve zeros overflow their 30 px box: clipped at its edges.
    EXPECT_GT(count(picture, rf::overflow, is_bright), 20);
    EXPECT_EQ(count(picture, {rf::overflow.x + rf::overflow.width, rf::overflow.y - 4, 40, rf::overflow.height + 8},
                    is_not_background),
              0);
}

TEST_F(ElementPictures, BlackBitmapPixelsLeaveWhatIsBelow)
{
    const sim::Picture picture = fixture.draw();
    EXPECT_EQ(picture.pixel(rf::frame.x + 1, rf::frame.y + 1), opaque(rf::frame_red));
    EXPECT_EQ(picture.pixel(rf::frame.x + 10, rf::frame.y + 10), opaque(rf::background));
}

TEST_F(ElementPictures, PanelLightsLightLuminousElementsOverADarkenedPanel)
{
    const rf::Spot panel{5, 5}, lamp{rf::lamp.x + 5, rf::lamp.y + 5}, frame{rf::frame.x + 1, rf::frame.y + 1},
        mask{rf::moving.x + rf::mask_open_columns, rf::moving.y};
    const sim::Picture day = fixture.draw();
    fixture.set({{10, 1}});  // PANEL_LIGHTS
    const sim::Picture night = fixture.draw();

    EXPECT_EQ(day.pixel(lamp.x, lamp.y), opaque(rf::lamp_white));
    const sim::Pixel lit = night.pixel(lamp.x, lamp.y);
    EXPECT_GE(lit.r, 245) << describe(lit);
    EXPECT_LT(lit.b, lit.r) << "warm light " << describe(lit);
    for (rf::Spot dark : {panel, frame, mask}) {
        const sim::Pixel before = day.pixel(dark.x, dark.y), after = night.pixel(dark.x, dark.y);
        EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) / 2)
            << describe(before) << " to " << describe(after);
    }
}

TEST(RenderText, WindowsTextIsDecoded)
{
    struct Case {
        std::string windows, utf8;
    };
    const Case cases[] = {
        {"270\xB0/", "270\u00B0/"},
        {"\x80 \x96 \x9F", "\u20AC \u2013 \u0178"},
        {"plain", "plain"},
        {"\x81", "\u0081"},  // undefined in the code page: kept as its own code
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim::utf8_from_windows_1252(c.windows), c.utf8);
}

}  // namespace

namespace {

// One renderer drawing a gauge, then another loaded after the first is
// gone (possibly at the same address), shows each gauge's own bitmaps.
TEST(RendererCache, AGaugeLoadedLaterNeverGetsTheBitmapsOfOneBefore)
{
    sim::Renderer shared;
    for (const char* name : {"radar_call_button", "pushback_call_button", "radar_call_button"}) {
        sim::Host host({.gauges_dir = PANEL_GAUGES_DIR});
        sim::Gauge& gauge = host.load(name);
        host.start();
        host.run_cycles(2);
        const sim::Picture reused = shared.render(gauge, {});
        const sim::Picture fresh = sim::Renderer().render(gauge, {});
        ASSERT_EQ(reused.width(), fresh.width()) << name;
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x)
                ASSERT_EQ(reused.pixel(x, y), fresh.pixel(x, y)) << name << " at " << x << "," << y;
    }
}

}  // namespace
