// Autothrottle switch: a toggle lever in a round mounting on a panel strip.
// The background is the strip with the mounting hole; the lamp's two images
// are the lever alone, down (off) and up (on).
#include <cmath>

#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "autopilot/mode_button_layout.h"

namespace {

using namespace art;

constexpr Point pivot = centre_of(autothrottle_switch_bitmaps.background);
constexpr Colour chrome = rgb(196, 200, 204);

void mounting(Canvas& c)
{
    Rect all = c.bounds();
    fill(c, all, colours::panel_grey);
    fill(c, {0, 0, all.width, 1}, shade(colours::panel_grey, 1.25));
    fill(c, {0, all.height - 1, all.width, 1}, shade(colours::panel_grey, 0.6));
    // A white tick at each end: up is on.
    fill(c, {7, 2, 4, 1.5}, colours::marking_white);
    fill(c, {8, 32, 2, 1.5}, shade(colours::marking_white, 0.6));
    disc(c, pivot, 6.2, shade(colours::panel_grey, 0.55));
    ring(c, pivot, 5.4, 1.2, shade(chrome, 0.8));
    disc(c, pivot, 3.6, colours::face_black);
}

// The lever from the pivot to a ball tip, lit from the left.
void lever(Canvas& c, double tip_y)
{
    double direction = tip_y < pivot.y ? -1 : 1;
    Point tip{pivot.x, tip_y};
    disc(c, pivot, 3.2, shade(chrome, 0.55));
    line(c, {pivot.x + 0.8, pivot.y}, {tip.x + 0.8, tip.y}, 3.4, shade(chrome, 0.35));  // shadow
    line(c, pivot, {tip.x, tip.y - 1.5 * direction}, 3.0, shade(chrome, 0.85));
    line(c, {pivot.x - 0.6, pivot.y}, {tip.x - 0.6, tip.y - 1.5 * direction}, 1.0, shade(chrome, 1.3));
    disc(c, tip, 3.3, shade(chrome, 0.7));
    disc(c, {tip.x - 0.7, tip.y - 0.7}, 2.2, chrome);
    disc(c, {tip.x - 1.1, tip.y - 1.1}, 0.9, rgb(250, 250, 250));
}

void lever_down(Canvas& c)
{
    lever(c, 29);
}

void lever_up(Canvas& c)
{
    lever(c, 6);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork =
    art::background_and_icon_art(autothrottle_switch_bitmaps, mounting, lever_down, lever_up);
