#include "sim/render/panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sim/core/gauge_bitmaps.h"
#include "sim/core/host.h"
#include "sim/core/text.h"
#include "sim/render/window_cache.h"

namespace sim {

Extent placed_extent(const PanelGauge& placement, BitmapSize bitmap)
{
    if (placement.width && placement.height)
        return {double(*placement.width), double(*placement.height)};
    if (placement.width)
        return {double(*placement.width), std::round(*placement.width * double(bitmap.height) / bitmap.width)};
    return {double(bitmap.width), double(bitmap.height)};
}

void prepare_panel(const PanelConfig& config, Host& host)
{
    auto fail = [&](const PanelGauge& placement, const std::string& problem) {
        throw PanelConfigError(config.file.string() + ":" + std::to_string(placement.line) + ": " + problem);
    };
    for (const PanelWindow& window : config.windows)
        for (const PanelGauge& placement : window.gauges) {
            Gauge* gauge = host.find(placement.module);
            if (!gauge) {
                try {
                    gauge = &host.load(placement.module);
                } catch (const ModuleError& error) {
                    fail(placement, error.what());
                }
            }
            const char* name = gauge->header().gauge_name;
            if (!name || placement.gauge != name)
                fail(placement, "module " + placement.module + " holds gauge \"" + (name ? name : "") +
                                    "\", not \"" + placement.gauge + "\"");
            const std::optional<BitmapSize> bitmap = gauge_bitmap_size(*gauge);
            if (!bitmap)
                fail(placement, "module " + placement.module + " holds no background bitmap " +
                                    hex(std::uint32_t(gauge->tree.root()->resource_id)));
            // A gauge that reaches past its window would be cut off unseen.
            const Extent extent = placed_extent(placement, *bitmap);
            if (placement.x < 0 || placement.y < 0 || placement.x + extent.width > window.width ||
                placement.y + extent.height > window.height)
                fail(placement, placement.module + " at (" + std::to_string(placement.x) + ", " +
                                    std::to_string(placement.y) + ") size " + std::to_string(int(extent.width)) + "x" +
                                    std::to_string(int(extent.height)) + " reaches past its " +
                                    std::to_string(window.width) + "x" + std::to_string(window.height) + " window");
        }
}

namespace {

struct Placed {
    const Gauge* gauge;
    BitmapSize bitmap;
    Extent extent;
};

Placed placed(const PanelGauge& placement, const Host& host)
{
    const Gauge* gauge = host.find(placement.module);
    const std::optional<BitmapSize> bitmap = gauge ? gauge_bitmap_size(*gauge) : std::nullopt;
    if (!bitmap)
        throw RenderError(placement.module + ": not prepared for the panel");
    return {gauge, *bitmap, placed_extent(placement, *bitmap)};
}

}  // namespace

PlacedRect placed_rect(const PanelGauge& placement, const Host& host)
{
    const Extent extent = placed(placement, host).extent;
    return {placement.x, placement.y, int(std::ceil(extent.width)), int(std::ceil(extent.height))};
}

void draw_placed(cairo_t* cr, const PanelGauge& placement, const Host& host, Renderer& renderer, Lighting lighting,
                 ElementRange range)
{
    const Placed p = placed(placement, host);
    cairo_save(cr);
    cairo_translate(cr, placement.x, placement.y);
    cairo_scale(cr, p.extent.width / p.bitmap.width, p.extent.height / p.bitmap.height);
    try {
        renderer.draw(cr, *p.gauge, lighting, range);
    } catch (...) {
        cairo_restore(cr);
        throw;
    }
    cairo_restore(cr);
}

void paint_panel_background(cairo_t* cr)
{
    cairo_set_source_rgb(cr, panel_background.r / 255.0, panel_background.g / 255.0, panel_background.b / 255.0);
    cairo_paint(cr);
}

void draw_window(cairo_t* cr, const PanelWindow& window, Host& host, Renderer& renderer, Lighting lighting)
{
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, window.width, window.height);
    cairo_clip(cr);
    paint_panel_background(cr);
    try {
        for (const PanelGauge& placement : window.gauges)
            draw_placed(cr, placement, host, renderer, lighting);
    } catch (...) {
        cairo_restore(cr);
        throw;
    }
    cairo_restore(cr);
}

Picture compose_window(const PanelWindow& window, Host& host, Renderer& renderer, Lighting lighting)
{
    check_window_size(window);
    Picture picture(window.width, window.height);
    cairo_t* cr = cairo_create(picture.surface());
    try {
        draw_window(cr, window, host, renderer, lighting);
    } catch (...) {
        cairo_destroy(cr);
        throw;
    }
    cairo_destroy(cr);
    return picture;
}

PanelWindow gallery_window(Host& host, const std::vector<std::string>& modules, int width)
{
    PanelWindow window{.width = width, .height = 0};
    int x = 0, y = 0, row_height = 0, number = 0;
    for (const std::string& name : modules) {
        Gauge& gauge = host.find(name) ? *host.find(name) : host.load(name);
        const std::optional<BitmapSize> size = gauge_bitmap_size(gauge);
        if (!size)
            continue;
        for (int half = 0; half < 2; ++half) {
            const int w = half ? std::max(1, size->width / 2) : size->width;
            const int h = half ? std::max(1, size->height / 2) : size->height;
            if (x + w > window.width) {
                x = 0;
                y += row_height;
                row_height = 0;
            }
            window.gauges.push_back({.number = number++, .module = name, .gauge = name, .x = x, .y = y, .width = w, .height = h});
            x += w;
            row_height = std::max(row_height, h);
        }
    }
    window.height = std::max(1, y + row_height);
    return window;
}

std::filesystem::path window_picture_path(const std::filesystem::path& out, const PanelConfig& config,
                                          std::size_t index)
{
    if (index == 0)
        return out;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%02d", config.windows[index].number);
    std::filesystem::path path = out;
    path.replace_filename(out.stem().string() + suffix + out.extension().string());
    return path;
}

}  // namespace sim
