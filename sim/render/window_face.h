// A window's painted face: its background bitmap (file= of the panel
// file), drawn under its gauges. Its pure black pixels are see-through:
// the view out shows there, turned and shifted with the attitude.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>

#include "sim/loader/resources.h"
#include "sim/render/bitmaps.h"
#include "sim/render/outside_view.h"
#include "sim/render/render.h"

namespace sim {

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(PixelBox, PixelBox) = default;
};

class WindowFace {
public:
    explicit WindowFace(const ModuleBitmap& bitmap);

    int width() const { return bitmap_.width; }
    int height() const { return bitmap_.height; }
    // The smallest box holding every see-through pixel; none when the face
    // is opaque everywhere.
    const std::optional<PixelBox>& see_through() const { return see_through_; }
    // Level flight puts the horizon across the middle of the see-through
    // box; a degree of pitch moves it 1/120 of the window's width, so a
    // windshield band shows the horizon through the usual climbs and
    // descents.
    OutsideView outside_view() const;

    // The view out where the face is see-through, then the face, over cr's
    // current clip in face pixels. The face darkens with the panel lights
    // on, as the gauges' unlit parts do.
    void draw(cairo_t* cr, Lighting lighting, Attitude attitude);

private:
    using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

    const ModuleBitmap& bitmap_;
    std::optional<PixelBox> see_through_;
    BitmapSurfaces surfaces_;
    // The view over the see-through box, drawn whole for its attitude and
    // then copied, so a window drawn in pieces gets the same pixels.
    Surface view_{nullptr, cairo_surface_destroy};
    Attitude view_attitude_;
};

}  // namespace sim
