// Autopilot annunciator panel: lens-cap windows with black legends on a
// grey panel. The panel paints every window unlit; the six overlay lamps
// are the same windows drawn at (0,0), unlit and lit, so an unlit overlay
// matches the panel under it pixel for pixel.
#include <string_view>

#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "art/text.h"
#include "autopilot/autopilot_annunciators_layout.h"

namespace {

using namespace art;

constexpr Colour panel_face = rgb(60, 63, 68);
constexpr Colour lens_green = rgb(60, 225, 100);
constexpr Colour lens_amber = colours::caution_amber;
constexpr Colour lens_white = rgb(246, 246, 236);
constexpr Colour legend_black = rgb(16, 16, 18);

// An overlay lamp's window on the panel.
constexpr Rect on_panel(const AnnunciatorLamp& lamp)
{
    return on_gauge(lamp.image, lamp.position);
}

// Where each window sits on the panel. The first of each pair, the green
// lamp A, A.P., FLARE and CAT III are also the overlay lamps.
constexpr Rect lamp_a = on_panel(annunciator_green_lamp);
constexpr Rect lamp_b{193, 32, 37, 20};
constexpr Rect autopilot = on_panel(annunciator_autopilot);
constexpr Rect vor_loc_left = on_panel(annunciator_vor_loc);
constexpr Rect vor_loc_right{158, 102, 77, 33};
constexpr Rect glide_slope_left = on_panel(annunciator_glide_slope);
constexpr Rect glide_slope_right{159, 142, 79, 40};
constexpr Rect flare = on_panel(annunciator_flare);
constexpr Rect decrab{191, 190, 73, 32};
constexpr Rect cat_3 = on_panel(annunciator_cat_3);
constexpr Rect go_around_left{77, 232, 73, 32};
constexpr Rect go_around_right{158, 232, 73, 32};

struct Window {
    std::string_view line_1;
    std::string_view line_2;  // empty for a one-line legend
    Colour light;
    double text_size;
};

constexpr Window lamp_on{"ON", {}, lens_green, 11};
constexpr Window autopilot_window{"A.P.", {}, lens_white, 20};
constexpr Window vor_loc_window{"V/L", {}, lens_green, 17};
constexpr Window glide_slope_window{"G.S.", {}, lens_green, 17};
constexpr Window flare_window{"FLARE", {}, lens_green, 15};
constexpr Window decrab_window{"DECRAB", {}, lens_amber, 13};
constexpr Window cat_3_window{"CAT", "III", lens_green, 14};
constexpr Window go_around_window{"G.A.", {}, lens_amber, 16};

// A lens cap in a black bezel: unlit, the colour dull behind the glass;
// lit, glowing from the centre. The legend is black either way.
void window(Canvas& c, Rect r, const Window& w, bool lit)
{
    fill_rounded(c, r, 2.5, colours::bezel_black);
    Rect lens = r.inset(2.5);
    if (lit) {
        lamp(c, r.inset(1.5), w.light, true, 1.5);
    } else {
        Colour dull = shade(w.light, 0.4);
        fill_rounded_gradient(c, lens, 1, shade(dull, 1.1), shade(dull, 0.8));
    }
    // The glass catches the light along its top edge.
    fill(c, {lens.x + 1, lens.y + 0.5, lens.width - 2, 1}, rgb(255, 255, 255, lit ? 0.35 : 0.12));
    TextStyle ink{.face = Face::narrow_bold, .size = w.text_size, .colour = legend_black};
    Point middle = lens.centre();
    if (w.line_2.empty()) {
        legend(c, w.line_1, middle, ink);
        return;
    }
    double half_gap = w.text_size * 0.6;
    legend(c, w.line_1, Point{middle.x, middle.y - half_gap}, ink);
    legend(c, w.line_2, Point{middle.x, middle.y + half_gap}, ink);
}

void screw(Canvas& c, Point centre)
{
    disc(c, centre, 4, shade(panel_face, 0.6));
    disc(c, centre, 3.2, rgb(150, 152, 156));
    line(c, {centre.x - 2.3, centre.y + 1}, {centre.x + 2.3, centre.y - 1}, 1.1, rgb(60, 62, 66));
}

void label(Canvas& c, std::string_view text, Point centre, double size = 9)
{
    legend(c, text, centre, {.face = Face::sans_bold, .size = size, .colour = colours::marking_white});
}

// The lamp test push button and the dimmer: a DIM/BRT toggle and its knob.
void lighting_controls(Canvas& c)
{
    label(c, "DIM", {52, 292}, 8);
    disc(c, {52, 313}, 7, shade(panel_face, 0.55));
    ring(c, {52, 313}, 6, 1.4, rgb(150, 152, 156));
    disc(c, {52, 313}, 3.5, colours::face_black);
    line(c, {52, 313}, {52, 301}, 3.2, rgb(190, 194, 198));
    disc(c, {52, 301}, 2.6, rgb(214, 216, 220));
    label(c, "BRT", {52, 333}, 6.5);

    knob(c, {110, 313}, 12, rgb(44, 46, 50));
    line(c, {110, 313}, {102, 305}, 1.6, colours::marking_white);

    Rect test{170, 298, 70, 30};
    push_button(c, test, {.face = rgb(92, 96, 102), .corner = 3});
    label(c, "LAMPS", {test.centre().x, test.centre().y - 5}, 9);
    label(c, "TEST", {test.centre().x, test.centre().y + 6}, 9);
}

void draw_panel(Canvas& c)
{
    Rect all = c.bounds();
    fill_rounded(c, all, 4, shade(panel_face, 0.55));
    fill_rounded_gradient(c, all.inset(2), 3, shade(panel_face, 1.12), shade(panel_face, 0.9));
    for (Point p : {Point{10, 10}, Point{265, 10}, Point{10, 335}, Point{265, 335}})
        screw(c, p);

    label(c, "FD", {56, 42}, 13);
    label(c, "A", {lamp_a.centre().x, 22});
    label(c, "B", {lamp_b.centre().x, 22});
    window(c, lamp_a, lamp_on, false);
    window(c, lamp_b, lamp_on, false);
    window(c, autopilot, autopilot_window, false);
    window(c, vor_loc_left, vor_loc_window, false);
    window(c, vor_loc_right, vor_loc_window, false);
    window(c, glide_slope_left, glide_slope_window, false);
    window(c, glide_slope_right, glide_slope_window, false);
    window(c, flare, flare_window, false);
    window(c, decrab, decrab_window, false);
    window(c, cat_3, cat_3_window, false);
    window(c, go_around_left, go_around_window, false);
    window(c, go_around_right, go_around_window, false);
    fill(c, {14, 284, 247, 1.5}, shade(panel_face, 0.6));
    lighting_controls(c);
}

// An overlay: the window drawn over the whole bitmap.
template <const Window& what, bool lit>
void overlay(Canvas& c)
{
    window(c, c.bounds(), what, lit);
}

// The overlay's unlit and lit images.
template <const Window& what>
void add_overlay(std::vector<BitmapArt>& all, const AnnunciatorLamp& lamp)
{
    all.push_back(bitmap_art(lamp.image, overlay<what, false>));
    all.push_back(bitmap_art(picture_of(lamp.image, 1), overlay<what, true>));
}

std::vector<BitmapArt> artwork()
{
    std::vector<BitmapArt> all{bitmap_art(annunciator_panel, draw_panel)};
    add_overlay<lamp_on>(all, annunciator_green_lamp);
    add_overlay<autopilot_window>(all, annunciator_autopilot);
    add_overlay<vor_loc_window>(all, annunciator_vor_loc);
    add_overlay<glide_slope_window>(all, annunciator_glide_slope);
    add_overlay<flare_window>(all, annunciator_flare);
    add_overlay<cat_3_window>(all, annunciator_cat_3);
    return all;
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = artwork();
