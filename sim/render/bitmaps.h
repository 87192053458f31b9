// A module's bitmaps as cairo surfaces, made on first use and kept: the
// images in each tone the lighting asks for.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "sim/loader/resources.h"

namespace sim {

// How an element's pixels are lit: as drawn, darkened under panel lights,
// or lit by them (warm).
enum class Tone { plain, dimmed, lit };

// What each channel of a pixel is multiplied by.
struct ToneFactors {
    double r = 1, g = 1, b = 1;
    friend auto operator<=>(const ToneFactors&, const ToneFactors&) = default;
};

// The factors of each tone: these by default, a panel's own tints where
// its file gives them.
struct Tones {
    ToneFactors plain = {1, 1, 1};
    ToneFactors dimmed = {0.3, 0.3, 0.32};
    ToneFactors lit = {1, 0.88, 0.7};

    ToneFactors of(Tone tone) const;
    friend bool operator==(const Tones&, const Tones&) = default;
};

class BitmapSurfaces {
public:
    // Black pixels are transparent.
    cairo_surface_t* image(const ModuleBitmap& bitmap, ToneFactors tone);
    // Frees every surface: the bitmaps they were made from are gone (their
    // gauges were unloaded), and a bitmap decoded again gets a new serial.
    void clear() { surfaces_.clear(); }
    std::size_t size() const { return surfaces_.size(); }

private:
    using Key = std::pair<std::uint64_t, ToneFactors>;
    template <typename Fill>
    cairo_surface_t* made(const Key& key, const ModuleBitmap& bitmap, cairo_format_t format, Fill fill);

    using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
    // Keyed by the bitmap's serial, so a gauge loaded again (perhaps at the
    // same address) never gets the pictures of the one before, and by the
    // factors, so panels of different tints never share an image.
    std::map<Key, Surface> surfaces_;
};

}  // namespace sim
