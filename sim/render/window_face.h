// A window's painted face: the background bitmap the panel file names for
// the window, drawn under its gauges. Its pure black pixels are
// see-through: the view out shows there, turned and shifted with the
// attitude.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <optional>

#include "sim/core/resources.h"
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
    // A .bmp file (8 or 24 bits per pixel); RenderError naming the file
    // and what is wrong with it.
    static WindowFace read(const std::filesystem::path& file);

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
    // current clip in window pixels. The face darkens with the panel lights
    // on, as the gauges' unlit parts do.
    void draw(cairo_t* cr, Lighting lighting, Attitude attitude);

private:
    ModuleBitmap bitmap_;
    std::optional<PixelBox> see_through_;
    BitmapSurfaces surfaces_;
};

}  // namespace sim
