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

struct ToneFactors {
    double r, g, b;
};
ToneFactors factors_of(Tone tone);

class BitmapSurfaces {
public:
    // Black pixels are transparent.
    cairo_surface_t* image(const ModuleBitmap& bitmap, Tone tone);
    // Frees every surface: the bitmaps they were made from are gone (their
    // gauges were unloaded), and a bitmap decoded again gets a new serial.
    void clear() { surfaces_.clear(); }
    std::size_t size() const { return surfaces_.size(); }

private:
    template <typename Fill>
    cairo_surface_t* made(const ModuleBitmap& bitmap, int key, cairo_format_t format, Fill fill);

    using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
    // Keyed by the bitmap's serial, so a gauge loaded again (perhaps at the
    // same address) never gets the pictures of the one before.
    std::map<std::pair<std::uint64_t, int>, Surface> surfaces_;
};

}  // namespace sim
