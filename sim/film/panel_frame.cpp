#include "sim/film/panel_frame.h"

#include <algorithm>

#include "sim/render/panel.h"

namespace sim {

FrameSize panel_frame_size(const PanelConfig& config)
{
    FrameSize size;
    for (const PanelWindow& window : config.windows) {
        size.width += window.width;
        size.height = std::max(size.height, window.height);
    }
    return size;
}

Picture compose_panel_frame(const PanelConfig& config, Host& host, Renderer& renderer, Lighting lighting)
{
    const FrameSize size = panel_frame_size(config);
    Picture frame(size.width, size.height);
    cairo_t* cr = cairo_create(frame.surface());
    cairo_set_source_rgb(cr, panel_background.r / 255.0, panel_background.g / 255.0, panel_background.b / 255.0);
    cairo_paint(cr);
    int x = 0;
    try {
        for (const PanelWindow& window : config.windows) {
            const Picture picture = compose_window(window, host, renderer, lighting);
            cairo_set_source_surface(cr, picture.surface(), x, 0);
            cairo_paint(cr);
            if (x > 0) {
                // A seam between windows, over their dark edges.
                cairo_set_source_rgb(cr, 0.45, 0.47, 0.5);
                cairo_rectangle(cr, x - 1, 0, 2, size.height);
                cairo_fill(cr);
            }
            x += window.width;
        }
    } catch (...) {
        cairo_destroy(cr);
        throw;
    }
    cairo_destroy(cr);
    return frame;
}

}  // namespace sim
