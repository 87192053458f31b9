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

void draw_panel_frame(Picture& frame, const PanelConfig& config, Host& host, Renderer& renderer, Lighting lighting)
{
    cairo_t* cr = cairo_create(frame.surface());
    cairo_set_source_rgb(cr, panel_background.r / 255.0, panel_background.g / 255.0, panel_background.b / 255.0);
    cairo_paint(cr);
    int x = 0;
    try {
        for (const PanelWindow& window : config.windows) {
            cairo_save(cr);
            cairo_translate(cr, x, 0);
            draw_window(cr, window, host, renderer, lighting);
            cairo_restore(cr);
            if (x > 0) {
                // A seam between windows, over their dark edges.
                cairo_set_source_rgb(cr, 0.45, 0.47, 0.5);
                cairo_rectangle(cr, x - 1, 0, 2, frame.height());
                cairo_fill(cr);
            }
            x += window.width;
        }
    } catch (...) {
        cairo_destroy(cr);
        throw;
    }
    cairo_destroy(cr);
}

Picture compose_panel_frame(const PanelConfig& config, Host& host, Renderer& renderer, Lighting lighting)
{
    const FrameSize size = panel_frame_size(config);
    Picture frame(size.width, size.height);
    draw_panel_frame(frame, config, host, renderer, lighting);
    return frame;
}

}  // namespace sim
