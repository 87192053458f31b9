// Parking brake handle: an all-black (transparent) background, and the
// handle's two pictures over its grey collar plate: the red T-handle
// standing level with its shaft showing below it (released), or the same
// handle turned about its shaft (set).
#include <numbers>

#include "airframe/two_picture_layout.h"
#include "art/artwork.h"
#include "art/shapes.h"
#include "art/text.h"

namespace {

using namespace art;

// The click area's centre line.
constexpr double middle = rect(parking_brake_handle_area).centre().x;
constexpr Point grip_centre{middle, 22};  // where the T turns
constexpr Colour grip_red = rgb(196, 34, 30);

void collar(Canvas& c)
{
    const Rect plate{40, 58, 58, 25};
    fill_rounded(c, plate, 4, shade(colours::panel_grey, 0.55));
    fill_rounded_gradient(c, plate.inset(1), 3, shade(colours::panel_grey, 1.05), shade(colours::panel_grey, 0.8));
    legend(c, "PARK BRAKE", Point{middle, 77}, {.face = Face::narrow_bold, .size = 7.5});
    disc(c, {middle, 64}, 6.5, colours::bezel_black);
    // The shaft, out of its collar up to the grip.
    fill(c, {middle - 4, grip_centre.y, 8, 42}, rgb(150, 154, 158));
    fill(c, {middle - 1.5, grip_centre.y, 2.5, 42}, rgb(214, 217, 220));
}

// The T's crossbar about grip_centre, turned clockwise by `degrees`.
void grip(Canvas& c, double degrees)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, grip_centre.x, grip_centre.y);
    cairo_rotate(cr, degrees * std::numbers::pi / 180);
    cairo_translate(cr, -grip_centre.x, -grip_centre.y);
    const Rect bar{grip_centre.x - 30, grip_centre.y - 9, 60, 18};
    fill_rounded(c, bar, 8, shade(grip_red, 0.45));
    fill_rounded_gradient(c, bar.inset(1.5), 6.5, shade(grip_red, 1.3), shade(grip_red, 0.8));
    for (double dx : {-22.0, -17.0, 17.0, 22.0})
        line(c, {grip_centre.x + dx, grip_centre.y - 5}, {grip_centre.x + dx, grip_centre.y + 5}, 1.2,
             shade(grip_red, 0.6));
    cairo_restore(cr);
    disc(c, grip_centre, 5, rgb(120, 124, 128));
    disc(c, grip_centre, 3, rgb(210, 212, 214));
}

void released(Canvas& c)
{
    collar(c);
    grip(c, 0);
}

void set(Canvas& c)
{
    collar(c);
    grip(c, 40);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork =
    art::background_and_icon_art(parking_brake_handle_bitmaps, art::nothing, released, set);
