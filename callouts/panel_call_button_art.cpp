// Panel call button: a dark push button with an orange cross.
#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "callouts/call_button_layout.h"

namespace {

using namespace art;

void draw_panel_call(Canvas& c)
{
    push_button(c, c.bounds(), {.face = colours::panel_dark, .corner = 2.5});
    cross(c, {12, 12}, 6, 4, colours::warning_orange);
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(panel_call_button_face, draw_panel_call),
};
