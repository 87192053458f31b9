// Artwork of the starter buttons: the mounting is a plain grey disc; the
// lamp's two images are the push button alone, a grey face (unlit) or a
// glowing orange face (lit) inside a bright chrome ring, with the START
// legend. A member's artwork source is one line:
//
//     const std::vector<art::BitmapArt> module_artwork = starter_button_artwork();
#pragma once

#include <numbers>
#include <vector>

#include "art/artwork.h"
#include "art/shapes.h"
#include "art/text.h"
#include "engines/starter_button_layout.h"

namespace starter_art {

using namespace art;

// The middle of the click area.
inline constexpr Point centre = rect(starter_click_area).centre();
inline constexpr double ring_outer = 31;
inline constexpr double face_radius = 26;
inline constexpr Colour chrome = rgb(214, 218, 222);
inline constexpr Colour face_grey = rgb(112, 116, 120);

inline void radial(Canvas& c, Point at, double radius, Colour inner, Colour outer)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    cairo_pattern_t* glow = cairo_pattern_create_radial(at.x, at.y, 0, centre.x, centre.y, radius);
    fill_gradient(cr, glow, inner, outer);
    cairo_restore(cr);
}

// A plain grey disc, its edge catching the light from the top left.
inline void mounting(Canvas& c)
{
    disc(c, centre, 39, shade(colours::panel_grey, 0.55));
    disc(c, {centre.x - 0.6, centre.y - 0.6}, 38, shade(colours::panel_grey, 1.2));
    radial(c, {centre.x - 12, centre.y - 14}, 37.2, shade(colours::panel_grey, 1.1), shade(colours::panel_grey, 0.85));
    ring(c, centre, ring_outer + 0.8, 1.6, colours::bezel_black);  // the shadow round the button
}

inline void button(Canvas& c, bool lit)
{
    radial(c, {centre.x - 10, centre.y - 12}, ring_outer, rgb(250, 250, 250), shade(chrome, 0.6));
    disc(c, centre, face_radius + 1, shade(chrome, 0.35));
    const Point hot{centre.x - 4, centre.y - 6};
    if (lit)
        radial(c, hot, face_radius, rgb(255, 214, 120), shade(colours::warning_orange, 0.85));
    else
        radial(c, hot, face_radius, shade(face_grey, 1.25), shade(face_grey, 0.75));
    const Colour ink = lit ? rgb(92, 38, 4) : rgb(44, 46, 50);
    legend(c, "START", Point{centre.x, centre.y}, {.face = Face::sans_bold, .size = 11.5, .colour = ink});
}

inline void unlit(Canvas& c)
{
    button(c, false);
}

inline void lit(Canvas& c)
{
    button(c, true);
}

}  // namespace starter_art

// The mounting and the lamp's two images.
inline std::vector<art::BitmapArt> starter_button_artwork()
{
    using namespace starter_art;
    return background_and_icon_art(starter_button_bitmaps, mounting, unlit, lit);
}
