// Turned (rotated) images drawn as cairo_fill draws them, in one composite
// through their coverage instead of a composite per run of each row.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "host/types.h"

namespace sim {

// An image whose placement and the context's transform together are a
// whole-pixel translation is copied exactly.
cairo_filter_t filter_for(cairo_t* cr, const cairo_matrix_t& placement);

// A mask: its picture in the element's tone and where it lies.
struct Mask {
    cairo_surface_t* surface = nullptr;
    PIXPOINT at{};
};

// An alpha surface at least the size of the target, transparent between
// uses, that turned images are filled through; and where those images have
// pixels that are not transparent.
class CoverageScratch {
public:
    // Grows to hold width x height, never shrinks.
    cairo_surface_t* surface(int width, int height);
    // Makes the rows [top, bottom) between left and right transparent again.
    void clear(int left, int top, int right, int bottom);

    // Rectangles of an image (columns [left, right), rows [top, bottom))
    // with no pixel that is not transparent within `margin` pixels around:
    // filtering samples nothing else there. Rows of cells, runs of cells
    // joined. Found once and kept on the image, which must keep its pixels;
    // they go with it, so an image made later at its address finds its own.
    struct Box {
        int left, top, right, bottom;
    };
    static constexpr int margin = 2;
    static const std::vector<Box>& clear_boxes(cairo_surface_t* image);

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_{nullptr, cairo_surface_destroy};
};

// How turned (rotated) images reach the target: composited once through
// their coverage, or filled by cairo row by row, the slower way whose pixels
// the first matches exactly.
enum class TurnedImages { composited_once, cairo_fill };

// Fills `image` placed by `placement` (image pixels to user space) under
// cr's clip; turned images through `scratch` when one is given.
// With `over`, the mask that will be drawn over the image, on whole pixels.
void fill_with(cairo_t* cr, cairo_surface_t* image, const cairo_matrix_t& placement, CoverageScratch* scratch = nullptr,
               Mask over = {});

}  // namespace sim
