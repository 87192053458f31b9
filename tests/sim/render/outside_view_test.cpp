// The view out: which side of the horizon a window pixel shows for an
// attitude, and the attitude read from the tokens.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "host/tokens.h"
#include "sim/host/token_store.h"
#include "sim/render/outside_view.h"
#include "sim/render/render.h"

namespace {

// The eye sits at the centre of the 200 by 100 picture, and pitch moves the horizon 4 pixels per
// degree, so nose up 5 puts it 20 pixels lower at y 70, between the sky pixel at 65 and the ground
// pixel at 75 in the cases below.
constexpr sim::OutsideView view{.eye_x = 100, .eye_y = 50, .pixels_per_degree = 4};

// Sky is blue by more than 40 over red and ground red by more than 20 over blue; a blended pixel
// on the horizon may pass neither test, so every case picks a pixel at least 5 pixels off the
// line.
bool is_sky(sim::Pixel p)
{
    return p.b > p.r + 40;
}

bool is_ground(sim::Pixel p)
{
    return p.r > p.b + 20;
}

// Each call paints a fresh picture through its own cairo context, destroyed before returning so
// that the drawing is finished when the pixels are read.
sim::Picture painted(sim::Attitude attitude)
{
    sim::Picture picture(200, 100);
    cairo_t* cr = cairo_create(picture.surface());
    paint_outside_view(cr, view, attitude);
    cairo_destroy(cr);
    return picture;
}

struct SideCase {
    const char* what;
    sim::Attitude attitude;
    int x, y;
    bool sky;
};

// The level horizon runs through (100, 50); each case picks a pixel whose
// side the attitude decides.
const SideCase side_cases[] = {
    {"level, just above", {}, 100, 45, true},
    {"level, just below", {}, 100, 55, false},
    {"level, far left above", {}, 2, 45, true},
    {"nose up 5: below the level horizon is sky", {.pitch_degrees = 5}, 100, 65, true},
    {"nose up 5: further down is ground", {.pitch_degrees = 5}, 100, 75, false},
    {"nose down 5: above the level horizon is ground", {.pitch_degrees = -5}, 100, 35, false},
    {"right bank 30: right of the eye, below level, is sky", {.bank_degrees = 30}, 180, 70, true},
    {"right bank 30: left of the eye, above level, is ground", {.bank_degrees = 30}, 20, 30, false},
    {"left bank 30: right of the eye, above level, is ground", {.bank_degrees = -30}, 180, 30, false},
    {"left bank 30: left of the eye, below level, is sky", {.bank_degrees = -30}, 20, 70, true},
    {"inverted: above the eye is ground", {.bank_degrees = 180}, 100, 40, false},
    {"not a number counts as level", {.pitch_degrees = std::nan(""), .bank_degrees = std::nan("")}, 100, 45, true},
};

// Every case is painted afresh, so one attitude's drawing cannot leak into the next case's pixels.
TEST(OutsideView, HorizonTurnsWithBankAndMovesWithPitch)
{
    for (const SideCase& c : side_cases) {
        SCOPED_TRACE(c.what);
        const sim::Picture picture = painted(c.attitude);
        const sim::Pixel p = picture.pixel(c.x, c.y);
        EXPECT_TRUE(c.sky ? is_sky(p) : is_ground(p)) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        // Opaque everywhere, along the tilted horizon too.
        int see_through = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                see_through += picture.pixel(x, y).a != 255;
        EXPECT_EQ(see_through, 0);
    }
}

// The clip covers the left half only: column 99 must come out opaque and column 100 must keep the
// picture's transparent start, alpha 0.
TEST(OutsideView, PaintsOnlyInsideTheClip)
{
    sim::Picture picture(200, 100);
    cairo_t* cr = cairo_create(picture.surface());
    cairo_rectangle(cr, 0, 0, 100, 100);
    cairo_clip(cr);
    paint_outside_view(cr, view, {});
    cairo_destroy(cr);
    EXPECT_EQ(picture.pixel(99, 10).a, 255);
    EXPECT_EQ(picture.pixel(100, 10).a, 0);
}

// A finite pair of tokens comes through unchanged, while an infinite bank reads as 0, the same as
// level.
TEST(OutsideView, AttitudeComesFromTheAttitudeIndicatorTokens)
{
    sim::TokenStore tokens;
    tokens.set(ATTITUDE_INDICATOR_PITCH_DEGREES, 7.5);
    tokens.set(ATTITUDE_INDICATOR_BANK_DEGREES, -20);
    EXPECT_EQ(sim::attitude_of(tokens), (sim::Attitude{.pitch_degrees = 7.5, .bank_degrees = -20}));
    tokens.set(ATTITUDE_INDICATOR_BANK_DEGREES, std::numeric_limits<double>::infinity());
    EXPECT_EQ(sim::attitude_of(tokens).bank_degrees, 0);
}

}  // namespace
