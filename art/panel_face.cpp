/*
 * Paints the background of a panel window: a painted face with wear, an optional pedestal and
 * glareshield, a recess with screws around each visible gauge, placards, then paint grain.
 * draw_panel_face runs these steps in order on one Canvas, each painting over the last, and
 * converts the result with to_image before texture, so grain sees the visible mask. Gauge
 * rectangles from seen_places feed every placement test, and glareshield_of fixes both the coaming
 * band and the top edge below which screws and placards may go. All noise comes from hash with
 * fixed seeds, so a window gets the same noise each run.
 */
#include "art/panel_face.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <string_view>

#include "art/canvas.h"
#include "art/colour.h"
#include "art/shapes.h"
#include "art/text.h"

namespace art {
namespace {

// The gauges the glareshield carries on a main panel, and those the
// pedestal carries on a systems window.
const std::set<std::string, std::less<>> autopilot_row = {
    "flight_director_button", "autopilot_master_button", "autothrottle_switch", "autothrottle_light",
    "ap_heading_hold_button", "ap_nav_hold_button",      "ap_approach_hold_button", "ap_altitude_hold_button",
    "toga_button",            "speed_window",            "course_window",       "course_selector",
    "heading_window",         "heading_selector",        "altitude_window",     "altitude_selector",
    "vertical_speed_window",
};
// Gauges of these modules outline the pedestal, whose top sits 14 pixels above their joint
// bounding box.
const std::set<std::string, std::less<>> pedestal_row = {
    "throttle_pedestal", "engine1_starter",      "engine2_starter", "brake_pressure",
    "parking_brake_light", "parking_brake_handle", "trim_panel",
};
// Gauges that draw nothing on the panel: no recess for them.
const std::set<std::string, std::less<>> unseen = {"approach_callouts", "takeoff_callouts"};

struct Placard {
    std::string_view module;
    std::string_view text;
};
// Each placard attaches to the first gauge with its module; modules missing from the window are
// skipped.
constexpr Placard placards[] = {
    {"weather_radar", "WEATHER RADAR"},
    {"g_meter", "STANDBY"},
    {"radar_call_button", "CREW CALL"},
    {"caution_light", "WARNING"},
    {"engine_cluster", "ENGINES"},
    {"fuel_quantity_left", "FUEL QTY"},
    {"com1_panel", "OPERATE WITHIN FLIGHT MANUAL LIMITS"},
    {"gear_lever", "GEAR"},
    {"throttle_pedestal", "THRUST"},
};

constexpr Colour face_paint = rgb(84, 90, 96);
constexpr Colour glareshield_paint = rgb(38, 39, 42);
constexpr Colour control_plate = rgb(68, 72, 77);
constexpr Colour pedestal_paint = rgb(50, 53, 57);
constexpr Colour recess_dark = rgb(20, 21, 23);
constexpr Colour recess_floor = rgb(31, 32, 35);
constexpr Colour placard_plate = rgb(206, 202, 188);
constexpr Colour placard_ink = rgb(34, 34, 34);

constexpr double recess_lip = 3;     // how far a recess reaches past its gauge
constexpr double screw_offset = 8;   // from the gauge's edge to a screw's centre
// Kept clear above the highest gauge reaching into the coaming, and added, plus 2, below the
// autopilot row for the coaming's bottom.
constexpr double glareshield_margin = 10;

// Repeatable noise without a library generator whose output may differ
// between standard libraries.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    // Only 32-bit unsigned arithmetic, which wraps by rule, so equal inputs give equal output on
    // any platform.
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

double unit(std::uint32_t x, std::uint32_t y, std::uint32_t seed)  // 0..1
{
    return hash(x, y, seed) / 4294967295.0;
}

// Smooth noise over cells of `cell` pixels, -1..1.
double blotch(int x, int y, int cell, std::uint32_t seed)
{
    const double fx = double(x) / cell, fy = double(y) / cell;
    // x and y must be non-negative for this conversion to pick the cell holding the pixel.
    const auto cx = std::uint32_t(fx), cy = std::uint32_t(fy);
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    // Smoothstep weights: x = 24 with cell 48 gives fx 0.5 and tx 0.5, an even blend of two
    // corners; the slope is zero at cell edges, so neighbouring cells join without creases.
    const double tx = smooth(fx - cx), ty = smooth(fy - cy);
    const double top = unit(cx, cy, seed) * (1 - tx) + unit(cx + 1, cy, seed) * tx;
    const double bottom = unit(cx, cy + 1, seed) * (1 - tx) + unit(cx + 1, cy + 1, seed) * tx;
    return 2 * (top * (1 - ty) + bottom * ty) - 1;
}

Rect grown(Rect r, double by) { return r.inset(-by); }

bool overlaps(Rect a, Rect b)
{
    // Strict comparisons: rectangles that only share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(Rect outer, Rect inner)
{
    return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::vector<Rect> seen_places(const FaceWindow& window)
{
    std::vector<Rect> places;
    // Gauges in unseen get no recess and do not block screws or placards.
    for (const FaceGauge& g : window.gauges)
        if (!unseen.contains(g.module))
            places.push_back(g.place);
    return places;
}

std::optional<Rect> bounds_of(const FaceWindow& window, const std::set<std::string, std::less<>>& modules)
{
    // Union bounding box of the matching gauges, unseen ones included; empty when none match.
    std::optional<Rect> box;
    for (const FaceGauge& g : window.gauges) {
        if (!modules.contains(g.module))
            continue;
        if (!box) {
            box = g.place;
            continue;
        }
        const double x = std::min(box->x, g.place.x), y = std::min(box->y, g.place.y);
        box = Rect{x, y, std::max(box->x + box->width, g.place.x + g.place.width) - x,
                   std::max(box->y + box->height, g.place.y + g.place.height) - y};
    }
    return box;
}

// A plate fixed to the face: lit upper-left edge, shaded lower-right.
void plate(Canvas& c, Rect r, Colour paint)
{
    // A dark outline 1 pixel out, a lit copy, a shaded copy shifted 1 down-right so the lit one
    // shows only at top and left, then the face inset 1.5 so the shaded band remains at bottom and
    // right.
    fill_rounded(c, grown(r, 1), 4, shade(paint, 0.55));
    fill_rounded(c, r, 3, shade(paint, 1.18));
    fill_rounded(c, {r.x + 1, r.y + 1, r.width - 1, r.height - 1}, 3, shade(paint, 0.8));
    fill_rounded_gradient(c, r.inset(1.5), 0, shade(paint, 1.06), shade(paint, 0.94));
}

// The hole a gauge sits in: walls in shadow at the top and left, the lip
// catching the light at the bottom and right.
void recess(Canvas& c, Rect gauge)
{
    const Rect hole = grown(gauge, recess_lip);
    // The plate's layering reversed: the lit frame shows at bottom and right, the shaded one at
    // top and left, and the floor shifted 2 down-right leaves dark walls at top and left.
    fill_rounded(c, grown(hole, 1), 4, shade(face_paint, 1.25));
    fill_rounded(c, {hole.x - 1, hole.y - 1, hole.width + 1, hole.height + 1}, 4, shade(face_paint, 0.6));
    fill_rounded(c, hole, 3, recess_dark);
    fill_rounded(c, {hole.x + 2, hole.y + 2, hole.width - 2, hole.height - 2}, 2, recess_floor);
}

void screw(Canvas& c, Point centre, double radius, std::uint32_t seed)
{
    disc(c, {centre.x + 0.6, centre.y + 0.8}, radius + 0.8, shade(face_paint, 0.5));  // its shadow
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    fill_gradient(cr,
                  cairo_pattern_create_linear(centre.x - radius, centre.y - radius, centre.x + radius,
                                              centre.y + radius),
                  rgb(170, 172, 170), rgb(70, 72, 74));
    cairo_restore(cr);
    // A slot is symmetric, so half a turn of angles covers every orientation.
    const double turn = unit(seed, 7, 11) * std::numbers::pi;  // every slot set its own way
    const Point d{std::cos(turn) * radius * 0.8, std::sin(turn) * radius * 0.8};
    line(c, {centre.x - d.x, centre.y - d.y}, {centre.x + d.x, centre.y + d.y}, std::max(0.8, radius / 3),
         rgb(36, 37, 39));
}

// A screw where it finds room: on the face, clear of every recess and of
// the window's edge.
void screw_if_room(Canvas& c, Point p, double radius, const std::vector<Rect>& places, double face_top,
                   std::uint32_t seed)
{
    // The head box is the screw plus one pixel all round; it must fit inside the canvas below
    // face_top and clear every recess grown by recess_lip + 1.
    const Rect head{p.x - radius - 1, p.y - radius - 1, 2 * radius + 2, 2 * radius + 2};
    if (!inside(Rect{0, face_top, double(c.width()), c.height() - face_top}, head) ||
        std::ranges::any_of(places, [&](Rect r) { return overlaps(grown(r, recess_lip + 1), head); }))
        return;
    screw(c, p, radius, seed);
}

// Four screws at the corners around a gauge big enough to need them.
void screws_around(Canvas& c, Rect gauge, const std::vector<Rect>& places, double face_top, std::uint32_t seed)
{
    // Gauges under 40 pixels in either direction get no screws.
    if (gauge.width < 40 || gauge.height < 40)
        return;
    // Corners of the gauge grown by screw_offset - recess_lip, that is 5 pixels.
    const Rect ring = grown(gauge, screw_offset - recess_lip);
    const Point corners[] = {{ring.x, ring.y},
                             {ring.x + ring.width, ring.y},
                             {ring.x, ring.y + ring.height},
                             {ring.x + ring.width, ring.y + ring.height}};
    for (std::uint32_t i = 0; i < 4; ++i)
        screw_if_room(c, corners[i], 3.2, places, face_top, seed * 4 + i);
}

void placard(Canvas& c, std::string_view text, Rect plate_area)
{
    fill_rounded(c, grown(plate_area, 0.8), 1.5, shade(placard_plate, 0.45));
    fill_rounded(c, plate_area, 1.5, placard_plate);
    legend(c, text, plate_area, {.face = Face::narrow_bold, .size = 8.5, .colour = placard_ink});
}

// Below the gauge's recess where there is room, else above it.
void placards_of(Canvas& c, const FaceWindow& window, const std::vector<Rect>& places, double top_limit)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // The font is set here only to measure placard text; placard itself draws through legend.
    cairo_select_font_face(cr, "Liberation Sans Narrow", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 8.5);
    for (const Placard& p : placards) {
        const auto gauge = std::ranges::find(window.gauges, p.module, &FaceGauge::module);
        if (gauge == window.gauges.end())
            continue;
        const std::string text(p.text);
        cairo_text_extents_t ink;
        cairo_text_extents(cr, text.c_str(), &ink);
        // Ink width rounded up plus 4 pixels each side, 11 high: ink 23.2 wide gives a 32-pixel
        // plate.
        const double w = std::ceil(ink.width) + 8, h = 11;
        const double x = std::round(gauge->place.x + gauge->place.width / 2 - w / 2);
        const double below = gauge->place.y + gauge->place.height + recess_lip + 4;
        const double above = gauge->place.y - recess_lip - 4 - h;
        // Tries below first, 4 pixels past the recess lip, then above; if neither fits inside the
        // window under top_limit and clear of every recess, the placard is left out.
        for (double y : {below, above}) {
            const Rect area{x, y, w, h};
            if (!inside({0, top_limit, double(window.width), window.height - top_limit}, area) ||
                std::ranges::any_of(places, [&](Rect r) { return overlaps(grown(r, recess_lip + 1), area); }))
                continue;
            placard(c, p.text, area);
            break;
        }
    }
    cairo_restore(cr);
}

// Scuffs and worn paint where hands and feet reach: light strokes on the
// lower part of the face and bare-metal chips along the given edges.
void wear(Canvas& c, Rect area, int scuffs, std::uint32_t seed)
{
    for (int i = 0; i < scuffs; ++i) {
        const double x = area.x + unit(i, 1, seed) * area.width;
        // The square root leans towards 1: a draw of 0.25 becomes 0.5.
        const double y = area.y + std::sqrt(unit(i, 2, seed)) * area.height;  // more towards the bottom
        // Angles within 0.4 radians of horizontal, lengths 4 to 22 pixels, opacity 0.10 to 0.22.
        const double angle = (unit(i, 3, seed) - 0.5) * 0.8;
        const double length = 4 + unit(i, 4, seed) * 18;
        line(c, {x, y}, {x + std::cos(angle) * length, y + std::sin(angle) * length}, 0.8,
             rgb(190, 194, 198, 0.10 + 0.12 * unit(i, 5, seed)));
    }
}

void chips_along(Canvas& c, Rect edge_of, int chips, std::uint32_t seed)
{
    for (int i = 0; i < chips; ++i) {
        const double t = unit(i, 6, seed);
        const bool top = unit(i, 7, seed) < 0.5;
        // Each chip sits 1.5 pixels inside the top or bottom edge, by an even draw, with a radius
        // of 0.8 to 2.2.
        const Point p{edge_of.x + t * edge_of.width, top ? edge_of.y + 1.5 : edge_of.y + edge_of.height - 1.5};
        disc(c, p, 0.8 + unit(i, 8, seed) * 1.4, rgb(150, 152, 150, 0.5));
    }
}

// Grain in the paint: a fine per-pixel grain and broad blotches, kept off
// the see-through pixels and never reaching pure black.
void texture(Image& image, std::uint32_t seed)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i = std::size_t(y) * image.width + x;
            if (!image.visible[i])
                continue;
            // At most 10 either way: 3 from the per-pixel grain, 3 from 48-pixel blotches, 4 from
            // 160-pixel ones.
            const double grain = (unit(x, y, seed) - 0.5) * 6 + blotch(x, y, 48, seed + 1) * 3 +
                                 blotch(x, y, 160, seed + 2) * 4;
            auto channel = [grain](std::uint8_t v) {
                // Brighter channels move more: v = 84 with grain 5 gives 84 + 5 × (0.4 + 0.33),
                // about 88; v = 0 moves by only 0.4 × grain.
                return std::uint8_t(std::clamp(std::lround(v + grain * (0.4 + v / 255.0)), 0L, 255L));
            };
            Rgb& p = image.pixels[i];
            // Lifting again keeps a darkened visible pixel from turning into the transparent
            // black.
            p = lift_to_visible({channel(p.r), channel(p.g), channel(p.b)});
        }
}

void glareshield(Canvas& c, Band band, const std::optional<Rect>& row, const std::vector<Rect>& places)
{
    const double w = c.width();
    // The coaming's shadow falls on the face below it.
    fill_rounded_gradient(c, {0, band.bottom, w, 18}, 0, rgb(24, 25, 27, 0.75), rgb(24, 25, 27, 0.0));
    fill_rounded(c, {0, band.top, w, band.bottom - band.top}, 6, glareshield_paint);
    fill_rounded_gradient(c, {0, band.top, w, 6}, 0, rgb(110, 112, 116, 0.9), rgb(110, 112, 116, 0.0));  // lit edge
    fill_rounded_gradient(c, {0, band.bottom - 5, w, 5}, 0, rgb(60, 62, 66, 0.0), rgb(78, 80, 84, 1.0));  // lower lip
    if (row) {
        // A control plate 8 pixels around the autopilot row, chipped, with screws tried 5 pixels
        // in from its corners.
        const Rect panel = grown(*row, 8);
        plate(c, panel, control_plate);
        chips_along(c, panel, 14, 5);
        for (const Point p : {Point{panel.x + 5, panel.y + 5}, Point{panel.x + panel.width - 5, panel.y + 5},
                              Point{panel.x + 5, panel.y + panel.height - 5},
                              Point{panel.x + panel.width - 5, panel.y + panel.height - 5}})
            screw_if_room(c, p, 2.4, places, band.top, std::uint32_t(p.x));
    }
}

void pedestal(Canvas& c, Rect area)
{
    // Flat paint, a 4-pixel lit top edge, and above the area a 10-pixel shadow darkening towards
    // it.
    fill(c, area, pedestal_paint);
    fill_rounded_gradient(c, {area.x, area.y, area.width, 4}, 0, rgb(120, 124, 128, 0.8), rgb(120, 124, 128, 0.0));
    fill_rounded_gradient(c, {area.x, area.y - 10, area.width, 10}, 0, rgb(24, 25, 27, 0.0), rgb(24, 25, 27, 0.6));
    // Side rails of the console.
    for (double x : {area.x + 6.0, area.x + area.width - 12})
        fill_rounded_gradient(c, {x, area.y + 6, 6, area.height - 6}, 0, shade(pedestal_paint, 1.3),
                          shade(pedestal_paint, 0.8));
}

}  // namespace

std::optional<Band> glareshield_of(const FaceWindow& window)
{
    if (window.kind != FaceKind::main_panel)
        return std::nullopt;
    const std::optional<Rect> row = bounds_of(window, autopilot_row);
    if (!row)
        return std::nullopt;
    // Capped at the window height.
    const double bottom = std::min(double(window.height), row->y + row->height + glareshield_margin + 2);
    double top = row->y;
    // The top rises to any visible gauge starting above that bottom, so such gauges fall inside
    // the band.
    for (const FaceGauge& g : window.gauges)
        if (!unseen.contains(g.module) && g.place.y < bottom)
            top = std::min(top, g.place.y);
    // Example: a row at y 20, 30 high, plus a gauge at y 5: bottom 62, top 5, and the band runs
    // from floor(-5) clamped to 0, down to 62.
    return Band{std::max(0.0, std::floor(top - glareshield_margin)), bottom};
}

Image draw_panel_face(const FaceWindow& window)
{
    Canvas canvas(window.width, window.height);
    const Rect all = canvas.bounds();
    const std::vector<Rect> places = seen_places(window);
    const std::optional<Band> band = glareshield_of(window);
    // Screws and placards stay below this line; without a glareshield the whole window is open to
    // them.
    const double face_top = band ? band->top : 0;

    fill_rounded_gradient(canvas, all, 0, shade(face_paint, 1.08), shade(face_paint, 0.9));
    wear(canvas, {0, all.height * 0.4, all.width, all.height * 0.6}, 160, 3);
    if (window.kind == FaceKind::pedestal_and_systems)
        if (const std::optional<Rect> row = bounds_of(window, pedestal_row)) {
            // The pedestal starts 14 pixels above the pedestal row, or at the window top when the
            // row is higher than that.
            const double top = std::max(0.0, row->y - 14);
            pedestal(canvas, {0, top, all.width, all.height - top});
            wear(canvas, {0, top, all.width, all.height - top}, 120, 9);
        }
    if (band) {
        glareshield(canvas, *band, bounds_of(window, autopilot_row), places);
        clear(canvas, {0, 0, all.width, band->top});
    }
    std::uint32_t seed = 1;
    // Recesses go on after the glareshield and pedestal so they are drawn over them; the seed
    // advances per gauge.
    for (const Rect& place : places) {
        recess(canvas, place);
        screws_around(canvas, place, places, face_top, seed++);
    }
    placards_of(canvas, window, places, face_top);

    Image image = to_image(canvas);
    // Runs on the Image rather than the canvas, since it needs the visible mask that to_image
    // produces.
    texture(image, 17);
    return image;
}

}  // namespace art
