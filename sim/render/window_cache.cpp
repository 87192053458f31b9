#include "sim/render/window_cache.h"

#include <algorithm>

#include "sim/core/host.h"

namespace sim {

namespace {

bool overlap(const PlacedRect& a, const PlacedRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

bool WindowCache::changed(std::size_t index, const Gauge& gauge, Lighting lighting)
{
    now_.clear();
    append_picture_inputs(gauge, lighting, now_);
    if (drawn_[index] == now_)
        return false;
    drawn_[index].swap(now_);
    return true;
}

void WindowCache::draw(cairo_t* cr, const PanelWindow& window, Host& host, Renderer& renderer, Lighting lighting)
{
    const std::size_t count = window.gauges.size();
    const bool first = drawn_.size() != count;
    if (first)
        drawn_.assign(count, {});
    places_.clear();
    dirty_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const PanelGauge& placement = window.gauges[i];
        places_.push_back(placed_rect(placement, host));
        if (changed(i, *host.find(placement.module), lighting))
            dirty_.push_back(places_.back());
    }
    redrawn_ = int(dirty_.size());
    try {
        if (first)
            draw_window(cr, window, host, renderer, lighting);
        else
            for (const PlacedRect& rect : dirty_)
                redraw(cr, rect, window, host, renderer, lighting);
    } catch (...) {
        drawn_.clear();  // the next draw starts afresh
        throw;
    }
}

void WindowCache::redraw(cairo_t* cr, const PlacedRect& rect, const PanelWindow& window, Host& host,
                         Renderer& renderer, Lighting lighting)
{
    const int x = std::max(rect.x, 0), y = std::max(rect.y, 0);
    const int width = std::min(rect.x + rect.width, window.width) - x;
    const int height = std::min(rect.y + rect.height, window.height) - y;
    if (width <= 0 || height <= 0)
        return;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    paint_panel_background(cr);
    try {
        for (std::size_t j = 0; j < places_.size(); ++j)
            if (overlap(places_[j], rect))
                draw_placed(cr, window.gauges[j], host, renderer, lighting);
    } catch (...) {
        cairo_restore(cr);
        throw;
    }
    cairo_restore(cr);
}

WindowPicture::WindowPicture(const PanelWindow& window) : window_(window), picture_(window.width, window.height) {}

const Picture& WindowPicture::draw(Host& host, Renderer& renderer, Lighting lighting)
{
    cairo_t* cr = cairo_create(picture_.surface());
    try {
        cache_.draw(cr, window_, host, renderer, lighting);
    } catch (...) {
        cairo_destroy(cr);
        throw;
    }
    cairo_destroy(cr);
    return picture_;
}

}  // namespace sim
