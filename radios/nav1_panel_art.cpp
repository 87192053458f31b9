// NAV 1 control head: the faceplate of the first navigation receiver.
#include "radios/radio_head_art.h"

static void draw_nav1_head(art::Canvas& c)
{
    radio_art::radio_head(c, "NAV1");
}

const std::vector<art::BitmapArt> module_artwork = radio_head_artwork(nav1_faceplate, draw_nav1_head);
