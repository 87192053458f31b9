/*
 * Lays a panel's windows left to right in one picture, as wide as all their widths together and as
 * tall as the tallest. draw_panel_frame redraws into the same picture frame after frame, using one
 * WindowCache per window. compose_panel_frame makes a single picture with a fresh cache.
 */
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

void draw_panel_frame(Picture& frame, const PanelConfig& config, Host& host, Renderer& renderer, Lighting lighting,
                      std::vector<WindowCache>& windows)
{
    cairo_t* cr = cairo_create(frame.surface());
    // A cache of the wrong length, as on the first frame, is rebuilt. The background is painted
    // only then; later frames rely on the caches to redraw what changed.
    if (windows.size() != config.windows.size()) {
        windows.assign(config.windows.size(), {});
        paint_panel_background(cr);
    }
    int x = 0;
    try {
        for (std::size_t i = 0; i < config.windows.size(); ++i) {
            const PanelWindow& window = config.windows[i];
            cairo_save(cr);
            cairo_translate(cr, x, 0);
            windows[i].draw(cr, window, host, renderer, lighting);
            cairo_restore(cr);
            // Every window after the first gets a 2-pixel seam centred on its left edge: at x 400
            // it covers 399 to 401.
            if (x > 0) {
                // A seam between windows, over their dark edges.
                cairo_set_source_rgb(cr, 0.45, 0.47, 0.5);
                cairo_rectangle(cr, x - 1, 0, 2, frame.height());
                cairo_fill(cr);
            }
            x += window.width;
        }
    } catch (...) {
        windows.clear();  // the next frame is drawn afresh
        cairo_destroy(cr);
        throw;
    }
    cairo_destroy(cr);
}

Picture compose_panel_frame(const PanelConfig& config, Host& host, Renderer& renderer, Lighting lighting)
{
    const FrameSize size = panel_frame_size(config);
    Picture frame(size.width, size.height);
    std::vector<WindowCache> windows;
    draw_panel_frame(frame, config, host, renderer, lighting, windows);
    return frame;
}

}  // namespace sim
