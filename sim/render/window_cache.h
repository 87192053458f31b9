// Panel windows drawn frame after frame: a gauge is drawn again only when
// what its picture is drawn from has changed, and the window stays pixel
// for pixel what draw_window draws.
#pragma once

#include <cstddef>
#include <vector>

#include "sim/render/panel.h"

namespace sim {

class WindowCache {
public:
    // Brings the window on cr's target, under cr's current transform (a
    // whole-pixel translation), up to date. The target must hold what this
    // cache drew there last; the first time everything is drawn. Each
    // changed gauge's rectangle is drawn again from the panel background
    // up, with every gauge reaching into it, in gaugeNN order.
    void draw(cairo_t* cr, const PanelWindow& window, Host& host, Renderer& renderer, Lighting lighting);
    // Gauges drawn again by the latest draw.
    int redrawn() const { return redrawn_; }

private:
    bool changed(std::size_t index, const Gauge& gauge, Lighting lighting);
    void redraw(cairo_t* cr, const PlacedRect& rect, const PanelWindow& window, Host& host, Renderer& renderer,
                Lighting lighting);

    std::vector<std::vector<std::byte>> drawn_;  // per placement: what its picture shows
    std::vector<std::byte> now_;
    std::vector<PlacedRect> places_, dirty_;
    int redrawn_ = 0;
};

// A window's picture, kept and brought up to date frame after frame.
class WindowPicture {
public:
    explicit WindowPicture(const PanelWindow& window);
    const Picture& draw(Host& host, Renderer& renderer, Lighting lighting);
    int redrawn() const { return cache_.redrawn(); }

private:
    const PanelWindow& window_;
    Picture picture_;
    WindowCache cache_;
};

}  // namespace sim
