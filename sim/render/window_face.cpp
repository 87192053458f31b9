/*
 * Finds the box around the face's see-through pixels once, at construction. Each draw then lays
 * the view out over that box and paints the face bitmap on top. The view surface is drawn again
 * only when the attitude differs from the one it was last drawn for.
 */
#include "sim/render/window_face.h"

#include <algorithm>

namespace sim {

namespace {

std::optional<PixelBox> see_through_box(const ModuleBitmap& bitmap)
{
    // The bounds start inverted, so the first see-through pixel sets all four edges; right stays
    // -1 when there is none.
    int left = bitmap.width, top = bitmap.height, right = -1, bottom = -1;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.transparent(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    // Edges are inclusive: see-through pixels at x 3..7 and y 2..4 give a box at 3, 2 that is 5
    // wide and 3 high.
    return PixelBox{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

WindowFace::WindowFace(const ModuleBitmap& bitmap) : bitmap_(bitmap), see_through_(see_through_box(bitmap)) {}

OutsideView WindowFace::outside_view() const
{
    // With no see-through box the eye centres on the whole face; the pitch scale uses the face's
    // width, not the box's, so a 240-pixel face moves 2 pixels per degree.
    const PixelBox box = see_through_.value_or(PixelBox{0, 0, width(), height()});
    return {.eye_x = box.x + box.width / 2.0, .eye_y = box.y + box.height * 0.5, .pixels_per_degree = width() / 120.0};
}

void WindowFace::draw(cairo_t* cr, Lighting lighting, Attitude attitude)
{
    if (see_through_) {
        const PixelBox box = *see_through_;
        if (!view_ || attitude != view_attitude_) {
            view_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height));
            cairo_t* view = cairo_create(view_.get());
            // The surface is only box-sized, so shifting by the box's corner lets the view paint
            // in face coordinates.
            cairo_translate(view, -box.x, -box.y);
            paint_outside_view(view, outside_view(), attitude);
            cairo_destroy(view);
            view_attitude_ = attitude;
        }
        cairo_save(cr);
        cairo_set_source_surface(cr, view_.get(), box.x, box.y);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_save(cr);
    // The face goes on after the view, so the view shows only where the face lets it; pad extend
    // repeats the bitmap's edge pixels past its bounds.
    cairo_set_source_surface(cr, surfaces_.image(bitmap_, lighting.panel_lights ? lighting.tones.dimmed : lighting.tones.plain), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace sim
