// Panel windows drawn frame after frame: a gauge is drawn again only when
// what its picture is drawn from has changed, and the window stays pixel
// for pixel what draw_window draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "sim/render/outside_view.h"
#include "sim/render/panel.h"

namespace sim {

// Throws PanelConfigError for a window larger than largest_window_side on a
// side, naming the file (when given) and the window's line.
void check_window_size(const PanelWindow& window, const std::filesystem::path& file = {});

class WindowCache {
public:
    // Brings the window on cr's target, under cr's current transform (a
    // whole-pixel translation), up to date. The target must hold what this
    // cache drew there last; the first time everything is drawn. Each
    // changed gauge's rectangle, grown until every gauge reaching into it
    // lies wholly inside (a gauge drawn cut off is sampled differently), is
    // drawn again from the panel background up, in gaugeNN order. A gauge no
    // other overlaps starts from its underlay instead where it can: the
    // pixels of its rectangle under the leading elements that have not
    // changed since they were kept. When the attitude changes, the box of
    // the window face's see-through pixels, grown the same way, is drawn
    // again too; a change of lighting draws the whole window again.
    void draw(cairo_t* cr, const PanelWindow& window, Host& host, Renderer& renderer, Lighting lighting);
    // Gauges drawn again by the latest draw.
    int redrawn() const { return redrawn_; }

private:
    struct Kept {
        std::vector<std::byte> inputs;  // what its picture shows
        std::vector<std::size_t> element_ends;
        int underlay_elements = 0;  // leading elements the underlay holds; 0: no underlay
        std::vector<std::uint32_t> underlay;
    };
    struct Dirty {
        std::size_t index;
        int first_change;  // element
    };

    // The first element whose inputs changed (0 when the lighting did too),
    // or -1 when nothing did.
    int first_change(Kept& kept, const Gauge& gauge, Lighting lighting);
    void redraw(cairo_t* cr, const PlacedRect& rect, const PanelWindow& window, Host& host, Renderer& renderer,
                Lighting lighting);
    void redraw_alone(cairo_t* cr, const Dirty& dirty, const PlacedRect& rect, const PanelWindow& window, Host& host,
                      Renderer& renderer, Lighting lighting);
    bool alone(std::size_t index) const;
    // The smallest rectangle around `area` holding every placement it
    // reaches into wholly.
    PlacedRect reach(PlacedRect area) const;
    // Draws the view out again where the attitude moved it, with the
    // gauges over it; their underlays are dropped, as they hold the old view.
    void redraw_view(cairo_t* cr, const PanelWindow& window, Host& host, Renderer& renderer, Lighting lighting);

    std::vector<Kept> kept_;  // per placement
    std::vector<std::byte> now_;
    std::vector<std::size_t> now_ends_;
    std::vector<PlacedRect> places_;
    std::vector<Dirty> dirty_;
    std::vector<PlacedRect> redrawn_areas_;
    int redrawn_ = 0;
    Attitude attitude_;  // of the view out drawn last
    Lighting lighting_;
};

// A window's picture, kept and brought up to date frame after frame.
class WindowPicture {
public:
    // Throws PanelConfigError for a window beyond largest_window_side.
    explicit WindowPicture(const PanelWindow& window);
    const Picture& draw(Host& host, Renderer& renderer, Lighting lighting);
    int redrawn() const { return cache_.redrawn(); }

private:
    const PanelWindow& window_;
    Picture picture_;
    WindowCache cache_;
};

}  // namespace sim
