// NAV 2 control head: the faceplate of the second navigation receiver.
#include "radios/radio_head_art.h"

static void draw_nav2_head(art::Canvas& c)
{
    radio_art::radio_head(c, "NAV2");
}

const std::vector<art::BitmapArt> module_artwork = radio_head_artwork(nav2_faceplate, draw_nav2_head);
