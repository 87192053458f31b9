// Pushback call button: a grey push button with a white arrow pointing down.
#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "callouts/call_button_layout.h"

namespace {

using namespace art;

void draw_pushback_call(Canvas& c)
{
    push_button(c, c.bounds(), {.face = rgb(104, 108, 112), .corner = 2});
    // Shaft on whole pixels 8..10 so it stays sharp.
    arrow(c, {9.5, 3.5}, {9.5, 15.5}, {.shaft_width = 3, .head_width = 9, .head_length = 5}, colours::marking_white);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(pushback_call_button_face, draw_pushback_call),
};
