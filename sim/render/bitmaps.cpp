/*
 * Turns a module's bitmaps into cairo ARGB32 surfaces, each channel scaled by a tone's factors.
 * made() keys each surface by the bitmap's serial and the factors and fills it only on its first
 * request, so each later draw with the same pair reuses it. image() supplies the per-row
 * conversion.
 */
#include "sim/render/bitmaps.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace sim {

namespace {

std::uint8_t toned(std::uint8_t channel, double factor)
{
    // Rounds to the nearest level, e.g. 255 × 0.88 = 224.4 gives 224.
    return std::uint8_t(std::lround(channel * factor));
}

}  // namespace

ToneFactors Tones::of(Tone tone) const
{
    switch (tone) {
    case Tone::plain: return plain;
    case Tone::dimmed: return dimmed;
    case Tone::lit: return lit;
    }
    // Reached only for a value outside the three enumerators.
    return plain;
}

// The surface under `key`, made and filled row by row on first use.
template <typename Fill>
cairo_surface_t* BitmapSurfaces::made(const Key& key, const ModuleBitmap& bitmap, cairo_format_t format, Fill fill)
{
    // try_emplace first inserts an empty slot. If the surface cannot be made, the slot is erased,
    // so a later call tries again instead of returning the null it would hold.
    auto [slot, added] = surfaces_.try_emplace(key, nullptr, cairo_surface_destroy);
    if (!added)
        return slot->second.get();
    cairo_surface_t* surface = cairo_image_surface_create(format, bitmap.width, bitmap.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        surfaces_.erase(slot);
        throw std::runtime_error("cannot hold bitmap " + std::to_string(bitmap.id) + " as a picture");
    }
    slot->second.reset(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < bitmap.height; ++y)
        fill(y, data + std::size_t(y) * stride);
    // Required after writing the pixel data directly, before cairo reads it.
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* BitmapSurfaces::image(const ModuleBitmap& bitmap, ToneFactors f)
{
    return made({bitmap.serial, f}, bitmap, CAIRO_FORMAT_ARGB32, [&](int y, unsigned char* bytes) {
        auto* row = reinterpret_cast<std::uint32_t*>(bytes);
        for (int x = 0; x < bitmap.width; ++x) {
            const Rgb p = bitmap.pixels[std::size_t(y) * bitmap.width + x];
            // The default Rgb becomes 0, fully transparent. Every other pixel gets alpha FF, so
            // the unpremultiplied channels are already valid for ARGB32, with red in bits 16–23.
            row[x] = p == Rgb{} ? 0
                                : 0xFF000000u | std::uint32_t(toned(p.r, f.r)) << 16 |
                                      std::uint32_t(toned(p.g, f.g)) << 8 | toned(p.b, f.b);
        }
    });
}

}  // namespace sim
