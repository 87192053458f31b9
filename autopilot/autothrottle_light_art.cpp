// Autothrottle light: a green dot in a black rim, dim (the background) or
// bright (the lamp's one image). The lamp's second frame is not drawn.
#include "art/artwork.h"
#include "art/shapes.h"
#include "autopilot/autothrottle_light_layout.h"

namespace {

using namespace art;

constexpr Point centre = centre_of(autothrottle_dim_dot);

void dot(Canvas& c, bool lit)
{
    disc(c, centre, 4.5, colours::bezel_black);
    if (!lit) {
        disc(c, centre, 3.4, shade(colours::beam_green, 0.28));
        disc(c, {3.7, 3.7}, 1.0, shade(colours::beam_green, 0.45));
        return;
    }
    disc(c, centre, 3.6, colours::beam_green);
    disc(c, {4.1, 4.1}, 2.0, shade(colours::beam_green, 1.45));
}

void dim_dot(Canvas& c)
{
    dot(c, false);
}

void bright_dot(Canvas& c)
{
    dot(c, true);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    bitmap_art(autothrottle_dim_dot, dim_dot),
    bitmap_art(autothrottle_bright_dot, bright_dot),
};
