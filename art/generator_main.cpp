// Draws one module's bitmaps and writes what the build needs from them.
// Usage: <generator> <output folder>
#include <cstdio>
#include <exception>

#include "art/artwork.h"
#include "art/build.h"
#include "art/outputs.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    try {
        art::check_table(module_artwork);
        std::vector<art::BuiltBitmap> bitmaps;
        for (const art::BitmapArt& entry : module_artwork)
            bitmaps.push_back(art::build_bitmap(entry));
        art::write_outputs(argv[1], bitmaps);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
