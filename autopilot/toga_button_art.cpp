// TO-GA button: a light grey square push button with the legend N1, dark
// when off and green when on. The background is also the lamp's unlit
// image.
#include "art/artwork.h"
#include "art/panel.h"
#include "art/text.h"
#include "autopilot/mode_button_layout.h"

namespace {

using namespace art;

constexpr Colour face = rgb(150, 154, 158);

void n1_button(Canvas& c, Colour ink)
{
    push_button(c, c.bounds(), {.face = face, .corner = 2});
    legend(c, "N1", button_face(c.bounds(), {}).centre(), {.face = Face::sans_bold, .size = 10, .colour = ink});
}

void n1_dark(Canvas& c)
{
    n1_button(c, rgb(26, 27, 29));
}

void n1_green(Canvas& c)
{
    // A dark halo keeps the lit letters readable on the light face.
    Point centre = button_face(c.bounds(), {}).centre();
    push_button(c, c.bounds(), {.face = shade(face, 0.75), .corner = 2});
    for (double dx : {-0.6, 0.6})
        for (double dy : {-0.6, 0.6})
            legend(c, "N1", Point{centre.x + dx, centre.y + dy},
                   {.face = Face::sans_bold, .size = 10, .colour = rgb(10, 40, 18)});
    legend(c, "N1", centre, {.face = Face::sans_bold, .size = 10, .colour = colours::beam_green});
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(toga_button_bitmaps.background, n1_dark),
    art::bitmap_art(picture_of(toga_button_bitmaps.icon, 1), n1_green),
};
