// Battery switch: a dark plate marked BATTERY with a toggle switch.
// Guard lifted (the background and the icon's frame 0, one picture): the
// red guard stands up at the top, seen end-on, and the toggle shows.
// Guard closed (frame 1): the red cover lies over the toggle.
#include "airframe/two_picture_layout.h"
#include "art/artwork.h"
#include "art/shapes.h"
#include "art/text.h"

namespace {

using namespace art;

constexpr Colour red = rgb(200, 30, 26);
constexpr Point nut{30, 46};

void plate(Canvas& c)
{
    fill_rounded(c, c.bounds(), 4, shade(colours::panel_grey, 0.55));
    fill_rounded_gradient(c, c.bounds().inset(1), 3, shade(colours::panel_grey, 1.05), shade(colours::panel_grey, 0.8));
    legend(c, "BATTERY", Point{30, 7}, {.face = Face::narrow_bold, .size = 8});
    // The hinge both guard positions turn about.
    fill_rounded(c, {9, 15, 42, 5}, 2, rgb(60, 62, 66));
}

void toggle(Canvas& c)
{
    disc(c, nut, 8, colours::bezel_black);
    disc(c, nut, 6.5, rgb(160, 164, 168));
    disc(c, nut, 3.5, rgb(96, 98, 102));
    line(c, nut, {nut.x, nut.y - 18}, 4, rgb(206, 209, 213));
    disc(c, {nut.x, nut.y - 18}, 3.5, rgb(236, 237, 238));
}

void guard_lifted(Canvas& c)
{
    plate(c);
    toggle(c);
    // Standing up towards the viewer: its end and a sliver of its inside.
    fill_rounded(c, {10, 11, 40, 9}, 2, shade(red, 0.7));
    fill_rounded_gradient(c, {11, 12, 38, 6}, 1.5, shade(red, 1.25), red);
}

void guard_closed(Canvas& c)
{
    plate(c);
    const Rect cover{10, 17, 40, 50};
    fill_rounded(c, cover, 4, shade(red, 0.55));
    fill_rounded_gradient(c, cover.inset(1.5), 3, shade(red, 1.2), shade(red, 0.8));
    for (double y = 26; y < 62; y += 7)
        line(c, {16, y}, {44, y}, 1.2, shade(red, 0.65));
    fill_rounded(c, {9, 15, 42, 5}, 2, rgb(60, 62, 66));
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork =
    art::background_and_icon_art(battery_switch_bitmaps, guard_lifted, guard_lifted, guard_closed);
