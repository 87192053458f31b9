// Rendered frames of the weather radar: the beam line sweeps across the
// screen and the weather picture scrolls down through its window, joining
// seamlessly where the scroll wraps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sim/render/render.h"
#include "tests/support/support.h"

namespace {

constexpr PIXPOINT beam_pivot{151, 184};
constexpr PIXPOINT window_origin{52, 48};
constexpr int window_width = 194, window_height = 141;
constexpr int strip_travel = 1613 - window_height;  // the strip's rows beyond the window
constexpr double scroll_range = 5640;

// Where the beam's table points it at 0, 30 and 60.
struct Ray {
    double value;
    PIXPOINT towards;
};
constexpr Ray left_end{0, {50, 92}}, top{30, {149, 54}}, right_end{60, {246, 89}};

bool same(sim::Pixel a, sim::Pixel b)
{
    return a == b;
}

// Bright and pale: the beam's core, unlike the glass, the etched arcs and
// the saturated colours of the returns.
bool beam_like(sim::Pixel p)
{
    return p.g > 200 && p.r > 100 && p.b > 100;
}

// Saturated: a return of any level.
bool weather(sim::Pixel p)
{
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 80;
}

class RadarPictures : public ::testing::Test {
protected:
    RadarPictures() : host(test::deliverables()), gauge(host.load("weather_radar"))
    {
        host.start();
        host.run_cycle();
        host.write_named("pwrbtn", 1);
    }

    sim::Picture frame() { return renderer.render(gauge, sim::lighting_of(host.tokens())); }
    std::uint32_t named(const char* name) const { return host.named().read(name).value(); }

    // Pixels within three of the ray from the pivot, out to the arc.
    template <typename Visit>
    void along(const Ray& ray, Visit visit) const
    {
        const double dx = ray.towards.x - beam_pivot.x, dy = ray.towards.y - beam_pivot.y;
        const double length = std::hypot(dx, dy);
        for (double distance = 25; distance < 120; distance += 4)
            for (double across = -3; across <= 3; across += 1) {
                const int x = int(std::lround(beam_pivot.x + (dx * distance - dy * across) / length));
                const int y = int(std::lround(beam_pivot.y + (dy * distance + dx * across) / length));
                visit(x, y);
            }
    }

    // Distances along the ray at which the two frames differ anywhere
    // across the ray.
    int differences(const sim::Picture& a, const sim::Picture& b, const Ray& ray) const
    {
        int count = 0;
        along(ray, [&](int x, int y) { count += !same(a.pixel(x, y), b.pixel(x, y)); });
        return count;
    }

    bool beam_along(const sim::Picture& picture, const Ray& ray) const
    {
        int bright = 0;
        along(ray, [&](int x, int y) { bright += beam_like(picture.pixel(x, y)); });
        return bright > 15;
    }

    // Whether the picture shows through the window at a gauge pixel.
    bool in_window(int x, int y) const
    {
        const sim::ModuleBitmap* mask = gauge.resources.find(0x1401);
        const int mx = x - window_origin.x, my = y - window_origin.y;
        return mask && mx >= 0 && my >= 0 && mx < window_width && my < window_height && mask->transparent(mx, my);
    }

    sim::Host host;
    sim::Gauge& gauge;
    sim::Renderer renderer;
};

TEST_F(RadarPictures, BeamLineSweepsFromTheLeftEndOverTheTopToTheRightEnd)
{
    host.run_cycle();  // the airspeed is 0: only the beam moves
    ASSERT_EQ(named("beampos"), 0u);
    const sim::Picture at_left = frame();
    host.run_cycles(30);
    ASSERT_EQ(named("beampos"), 30u);
    const sim::Picture at_top = frame();
    host.run_cycles(30);
    ASSERT_EQ(named("beampos"), 60u);
    const sim::Picture at_right = frame();

    const struct {
        const sim::Picture& picture;
        const Ray& ray;
    } beams[] = {{at_left, left_end}, {at_top, top}, {at_right, right_end}};
    for (const auto& beam : beams) {
        SCOPED_TRACE(beam.ray.value);
        EXPECT_TRUE(beam_along(beam.picture, beam.ray));
        for (const Ray* other : {&left_end, &top, &right_end})
            if (other != &beam.ray)
                EXPECT_FALSE(beam_along(beam.picture, *other)) << "also along " << other->value;
    }
    // The line leaves one ray for the next and nothing else changes.
    EXPECT_GT(differences(at_left, at_top, left_end), 0);
    EXPECT_GT(differences(at_left, at_top, top), 0);
    EXPECT_EQ(differences(at_left, at_top, right_end), 0);
    EXPECT_EQ(differences(at_top, at_right, left_end), 0);
}

TEST_F(RadarPictures, WeatherScrollsDownThroughTheWindowAndWrapsSeamlessly)
{
    // The beam held at the top, clear of the columns compared below.
    host.write_named("beampos", 30);
    host.write_named("beamdir", 0);
    host.set_token(61, 250);
    host.write_named("movement", 5638);
    host.run_cycle();
    ASSERT_EQ(named("movement"), 5639u);
    const sim::Picture before_wrap = frame();
    host.run_cycle();
    ASSERT_EQ(named("movement"), 0u);
    const sim::Picture after_wrap = frame();
    constexpr int updates = 40;
    host.run_cycles(updates);
    const sim::Picture later = frame();

    int differing = 0;
    for (int y = 0; y < after_wrap.height(); ++y)
        for (int x = 0; x < after_wrap.width(); ++x)
            differing += !same(before_wrap.pixel(x, y), after_wrap.pixel(x, y));
    EXPECT_EQ(differing, 0) << "pixels that jump where the scroll wraps";

    // Every return seen after the wrap is seen again `rows` lower.
    const int rows = int(std::lround(updates * strip_travel / scroll_range));
    ASSERT_GT(rows, 0);
    int followed = 0, lost = 0, moved = 0;
    for (int y = window_origin.y; y < window_origin.y + window_height; ++y)
        for (int x = window_origin.x; x < window_origin.x + window_width; ++x) {
            if (std::abs(x - beam_pivot.x) < 10 || !in_window(x, y))
                continue;
            moved += !same(after_wrap.pixel(x, y), later.pixel(x, y));
            if (!in_window(x, y - rows) || !weather(after_wrap.pixel(x, y - rows)))
                continue;
            if (same(after_wrap.pixel(x, y - rows), later.pixel(x, y)))
                ++followed;
            else
                ++lost;
        }
    EXPECT_GT(followed, 100);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(moved, 100);
}

}  // namespace
