// COM 1 control head: the faceplate of the communication radio.
#include "radios/radio_head_art.h"

static void draw_com1_head(art::Canvas& c)
{
    radio_art::radio_head(c, "COM1");
}

const std::vector<art::BitmapArt> module_artwork = radio_head_artwork(com1_faceplate, draw_com1_head);
