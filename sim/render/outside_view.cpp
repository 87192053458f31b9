#include "sim/render/outside_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/tokens.h"
#include "sim/host/token_store.h"

namespace sim {

namespace {

struct Rgb {
    double r, g, b;
};

constexpr Rgb sky_high{0.28, 0.47, 0.76};
constexpr Rgb sky_low{0.70, 0.80, 0.90};  // haze at the horizon
constexpr Rgb ground_near{0.30, 0.26, 0.17};
constexpr Rgb ground_far{0.46, 0.44, 0.34};

double finite_or_zero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

void add_stop(cairo_pattern_t* gradient, double offset, Rgb colour)
{
    cairo_pattern_add_color_stop_rgb(gradient, offset, colour.r, colour.g, colour.b);
}

}  // namespace

Attitude attitude_of(const TokenStore& tokens)
{
    return {.pitch_degrees = finite_or_zero(tokens.get(ATTITUDE_INDICATOR_PITCH_DEGREES)),
            .bank_degrees = finite_or_zero(tokens.get(ATTITUDE_INDICATOR_BANK_DEGREES))};
}

void paint_outside_view(cairo_t* cr, const OutsideView& view, Attitude attitude)
{
    // Far enough to cover any window the view is painted on, turned or not.
    constexpr double reach = 1 << 14;
    const double pitch = std::clamp(finite_or_zero(attitude.pitch_degrees), -90.0, 90.0);
    const double bank = finite_or_zero(attitude.bank_degrees);
    const double band = 40 * view.pixels_per_degree;  // sky and ground fade over this many pixels

    cairo_save(cr);
    cairo_translate(cr, view.eye_x, view.eye_y);
    cairo_rotate(cr, bank * std::numbers::pi / 180);
    cairo_translate(cr, 0, pitch * view.pixels_per_degree);

    cairo_pattern_t* sky = cairo_pattern_create_linear(0, -band, 0, 0);
    add_stop(sky, 0, sky_high);
    add_stop(sky, 1, sky_low);
    cairo_pattern_set_extend(sky, CAIRO_EXTEND_PAD);
    // The sky covers everything, the ground goes over it: along the horizon
    // the two blend rather than leave a seam that is partly see-through.
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, band);
    add_stop(ground, 0, ground_far);
    add_stop(ground, 1, ground_near);
    cairo_pattern_set_extend(ground, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, ground);
    cairo_rectangle(cr, -reach, 0, 2 * reach, reach);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);

    cairo_restore(cr);
}

}  // namespace sim
