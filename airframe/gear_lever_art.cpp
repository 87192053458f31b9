// Gear lever: an all-black (transparent) background, and the lever's two
// pictures: a grey gate plate with its slot and the UP and DN marks, the
// white wheel-shaped handle at the top of the slot (up) or at its bottom
// (down).
#include "airframe/two_picture_layout.h"
#include "art/artwork.h"
#include "art/shapes.h"
#include "art/text.h"

namespace {

using namespace art;

constexpr double middle = 16;
constexpr double up_handle = 20, down_handle = 125;  // handle centres

void gate(Canvas& c)
{
    const Rect plate{3, 2, 26, 141};
    fill_rounded(c, plate, 4, shade(colours::panel_grey, 0.6));
    fill_rounded_gradient(c, plate.inset(1), 3, shade(colours::panel_grey, 1.1), shade(colours::panel_grey, 0.85));
    fill_rounded(c, {middle - 3, up_handle, 6, down_handle - up_handle}, 3, colours::face_black);
    const TextStyle mark{.face = Face::narrow_bold, .size = 7, .colour = colours::marking_white};
    legend(c, "UP", Point{middle, 64}, mark);
    legend(c, "DN", Point{middle, 78}, mark);
}

// The handle seen from the front: a white wheel with a grey tyre edge on
// a short shaft out of the slot.
void handle(Canvas& c, double centre_y)
{
    fill(c, {middle - 2, centre_y - 8, 4, 16}, rgb(170, 174, 178));
    fill_rounded(c, {2, centre_y - 12, 28, 24}, 11, colours::bezel_black);
    fill_rounded_gradient(c, {3, centre_y - 11, 26, 22}, 10, rgb(250, 250, 246), rgb(196, 198, 200));
    for (double dy : {-6.0, 0.0, 6.0})
        line(c, {6, centre_y + dy}, {26, centre_y + dy}, 1, rgb(150, 152, 156));
}

void lever_up(Canvas& c)
{
    gate(c);
    handle(c, up_handle);
}

void lever_down(Canvas& c)
{
    gate(c);
    handle(c, down_handle);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork =
    art::background_and_icon_art(gear_lever_bitmaps, art::nothing, lever_up, lever_down);
