/*
 * Keeps a panel window's picture up to date by repainting only what changed. Each draw compares
 * every gauge's picture inputs with those kept from the last draw. A changed gauge that overlaps
 * no other is redrawn alone, restoring saved pixels of its unchanged leading elements. One that
 * overlaps others has its area grown to every gauge it touches, and the background and all those
 * gauges are redrawn clipped to that area. A new lighting or gauge count redraws the whole window,
 * and a moved view redraws the background's see-through box. WindowPicture owns a picture and a
 * cache and drives them.
 */
#include "sim/render/window_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "sim/host/host.h"
#include "sim/render/panel_ini.h"
#include "sim/render/window_face.h"

namespace sim {

namespace {

// Half-open rectangles, so ones that only share an edge do not overlap: {0,0,10,10} and {10,0,5,5}
// give 10 < 10, false.
bool overlap(const PlacedRect& a, const PlacedRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool contains(const PlacedRect& outer, const PlacedRect& inner)
{
    return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The smallest rectangle that covers both.
PlacedRect bounding(const PlacedRect& a, const PlacedRect& b)
{
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// The rectangle's part inside the window, empty when none is.
PlacedRect inside(const PlacedRect& rect, const PanelWindow& window)
{
    // Example: x -5 and width 20 in a window 10 wide gives x 0 and width 10; a rectangle wholly
    // outside gets width or height 0.
    const int x = std::max(rect.x, 0), y = std::max(rect.y, 0);
    return {x, y, std::max(0, std::min(rect.x + rect.width, window.width) - x),
            std::max(0, std::min(rect.y + rect.height, window.height) - y)};
}

void clip_to(cairo_t* cr, const PlacedRect& rect)
{
    // Starting a new path keeps any path left on cr out of the clip.
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
}

// The rows of the target's pixels under a window rectangle, when the target
// is an image the window lies on at a whole-pixel offset.
struct TargetRows {
    cairo_surface_t* surface = nullptr;
    unsigned char* first = nullptr;  // the rectangle's top-left pixel
    int stride = 0;
    int x = 0, y = 0;  // the rectangle on the target
};

// Returns an empty result (surface null) unless the target is an ARGB32 image, the transform is a
// pure translation, and the rectangle lies on whole pixels wholly inside the target. Callers then
// draw without copying pixels.
TargetRows target_rows(cairo_t* cr, const PlacedRect& rect)
{
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return {};
    double offset_x, offset_y;
    cairo_surface_get_device_offset(target, &offset_x, &offset_y);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double x = m.x0 + offset_x + rect.x, y = m.y0 + offset_y + rect.y;
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || x != std::floor(x) || y != std::floor(y) || x < 0 ||
        y < 0 || x + rect.width > cairo_image_surface_get_width(target) ||
        y + rect.height > cairo_image_surface_get_height(target))
        return {};
    // Flushing puts cairo's pending drawing into memory before the raw rows are read or written.
    cairo_surface_flush(target);
    const int stride = cairo_image_surface_get_stride(target);
    return {target, cairo_image_surface_get_data(target) + std::size_t(y) * stride + std::size_t(x) * 4, stride, int(x),
            int(y)};
}

// `height` rows of `row_bytes` each, between pixels laid out `stride` bytes
// a row apart.
void copy_rows(void* to, std::size_t to_stride, const void* from, std::size_t from_stride, int height,
               std::size_t row_bytes)
{
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::byte*>(to) + std::size_t(y) * to_stride,
                    static_cast<const std::byte*>(from) + std::size_t(y) * from_stride, row_bytes);
}

}  // namespace

// Returns -1 when nothing changed, otherwise the first element whose bytes differ, or 0 when the
// element count changed. Example: ends {40, 90, 130} with the first differing byte at 95 skips
// elements 0 and 1 and returns 2. The swaps keep the new inputs and reuse the old buffers for the
// next call.
int WindowCache::first_change(Kept& kept, const Gauge& gauge, Lighting lighting)
{
    now_.clear();
    now_ends_.clear();
    append_picture_inputs(gauge, lighting, now_, &now_ends_);
    if (kept.inputs == now_)
        return -1;
    int first = 0;
    if (kept.element_ends.size() == now_ends_.size()) {
        const std::size_t common = std::min(kept.inputs.size(), now_.size());
        const std::size_t differ =
            std::size_t(std::mismatch(now_.begin(), now_.begin() + common, kept.inputs.begin()).first - now_.begin());
        while (first < int(now_ends_.size()) && now_ends_[first] <= differ)
            ++first;
    }
    kept.inputs.swap(now_);
    kept.element_ends.swap(now_ends_);
    return first;
}

// Merging one rectangle can reach others, so the loop repeats until a pass grows nothing. If A
// overlaps B and B overlaps C, an area starting as A ends as the bounds of A, B and C.
PlacedRect WindowCache::reach(PlacedRect area) const
{
    for (bool grown = true; grown;) {
        grown = false;
        for (const PlacedRect& place : places_)
            if (overlap(place, area) && !contains(area, place)) {
                area = bounding(area, place);
                grown = true;
            }
    }
    return area;
}

bool WindowCache::alone(std::size_t index) const
{
    for (std::size_t j = 0; j < places_.size(); ++j)
        if (j != index && overlap(places_[j], places_[index]))
            return false;
    return true;
}

void WindowCache::draw(cairo_t* cr, const PanelWindow& window, Host& host, Renderer& renderer, Lighting lighting)
{
    const std::size_t count = window.gauges.size();
    // The lighting is compared after lit_by, so a change in the panel's tints counts as a change
    // of lighting.
    lighting = lit_by(window, lighting);
    // The window's face is lit with the panel, so a change of lighting
    // (or of the panel's tints) draws everything again.
    if (lighting != lighting_)
        kept_.clear();
    lighting_ = lighting;
    // Also true right after kept_ was cleared, so a lighting change redraws the whole window.
    const bool first = kept_.size() != count;
    if (first)
        kept_.assign(count, {});
    places_.clear();
    dirty_.clear();
    redrawn_areas_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const PanelGauge& placement = window.gauges[i];
        places_.push_back(placed_rect(placement, host));
        const int change = first_change(kept_[i], *host.find(placement.module), lighting);
        if (change >= 0)
            dirty_.push_back({i, change});
    }
    // The number of gauges whose inputs changed this draw.
    redrawn_ = int(dirty_.size());
    const Attitude attitude = attitude_of(host.tokens());
    const bool view_moved = attitude != attitude_;
    attitude_ = attitude;
    // The view is redrawn before the dirty gauges, and its area goes into redrawn_areas_, so
    // gauges inside it are not drawn a second time.
    try {
        if (first)
            draw_window(cr, window, host, renderer, lighting);
        else if (view_moved && window.background)
            redraw_view(cr, window, host, renderer, lighting);
        if (!first)
            for (const Dirty& dirty : dirty_) {
                if (alone(dirty.index)) {
                    redraw_alone(cr, dirty, places_[dirty.index], window, host, renderer, lighting);
                    continue;
                }
                const PlacedRect area = reach(places_[dirty.index]);
                // Two overlapping dirty gauges usually reach the same area, and it is redrawn only
                // once.
                if (std::ranges::none_of(redrawn_areas_, [&](const PlacedRect& done) { return contains(done, area); })) {
                    redraw(cr, area, window, host, renderer, lighting);
                    redrawn_areas_.push_back(area);
                }
            }
    } catch (...) {
        kept_.clear();  // the next draw starts afresh
        throw;
    }
}

void WindowCache::redraw_view(cairo_t* cr, const PanelWindow& window, Host& host, Renderer& renderer,
                              Lighting lighting)
{
    const WindowFace& face = renderer.face(window.background);
    // A face with no see-through box has nothing that moves with the view.
    if (!face.see_through())
        return;
    // The box in window pixels, whole pixels around a face stretched over
    // a window of another size.
    const PixelBox box = *face.see_through();
    // Scales the box to window pixels, outward to whole pixels. With sx 1.5 and box x 3, width 5:
    // x = floor(4.5) = 4, right = ceil(12) = 12, width 8.
    const double sx = double(window.width) / face.width(), sy = double(window.height) / face.height();
    const int x = int(std::floor(box.x * sx)), y = int(std::floor(box.y * sy));
    const PlacedRect area = reach({x, y, int(std::ceil((box.x + box.width) * sx)) - x,
                                   int(std::ceil((box.y + box.height) * sy)) - y});
    // The saved underlays of these gauges show the old view, so they are dropped.
    for (std::size_t j = 0; j < places_.size(); ++j)
        if (overlap(places_[j], area))
            kept_[j].underlay_elements = 0;
    redraw(cr, area, window, host, renderer, lighting);
    redrawn_areas_.push_back(area);
}

void WindowCache::redraw(cairo_t* cr, const PlacedRect& rect, const PanelWindow& window, Host& host,
                         Renderer& renderer, Lighting lighting)
{
    const PlacedRect area = inside(rect, window);
    if (area.width <= 0 || area.height <= 0)
        return;
    cairo_save(cr);
    clip_to(cr, area);
    try {
        // The background comes first, then each overlapping gauge in window order, so later gauges
        // cover earlier ones inside the clip.
        draw_window_background(cr, window, host, renderer, lighting);
        for (std::size_t j = 0; j < places_.size(); ++j)
            if (overlap(places_[j], area))
                draw_placed(cr, window.gauges[j], host, renderer, lighting);
    } catch (...) {
        cairo_restore(cr);
        throw;
    }
    cairo_restore(cr);
}

void WindowCache::redraw_alone(cairo_t* cr, const Dirty& dirty, const PlacedRect& rect, const PanelWindow& window,
                               Host& host, Renderer& renderer, Lighting lighting)
{
    const PlacedRect area = inside(rect, window);
    if (area.width <= 0 || area.height <= 0)
        return;
    Kept& kept = kept_[dirty.index];
    const PanelGauge& placement = window.gauges[dirty.index];
    const TargetRows rows = target_rows(cr, area);
    const std::size_t row_bytes = std::size_t(area.width) * 4;
    cairo_save(cr);
    clip_to(cr, area);
    try {
        int from = 0;
        // The saved underlay can be used only if it holds no element at or past the change. With 4
        // saved elements, a change at element 6 restores them and draws from 4, while a change at
        // 2 draws everything again. This depends on range draws adding up to a whole draw.
        if (rows.surface && kept.underlay_elements > 0 && kept.underlay_elements <= dirty.first_change) {
            copy_rows(rows.first, rows.stride, kept.underlay.data(), row_bytes, area.height, row_bytes);
            cairo_surface_mark_dirty_rectangle(rows.surface, rows.x, rows.y, area.width, area.height);
            from = kept.underlay_elements;
        } else {
            kept.underlay_elements = 0;
            draw_window_background(cr, window, host, renderer, lighting);
            // Pixels are saved only when they can be read back and at least one element is
            // unchanged.
            if (rows.surface && dirty.first_change > 0) {
                draw_placed(cr, placement, host, renderer, lighting, {.first = 0, .end = dirty.first_change});
                // Flushed so the copy sees the elements just drawn.
                cairo_surface_flush(rows.surface);
                kept.underlay.resize(std::size_t(area.width) * area.height);
                copy_rows(kept.underlay.data(), row_bytes, rows.first, rows.stride, area.height, row_bytes);
                kept.underlay_elements = from = dirty.first_change;
            }
        }
        draw_placed(cr, placement, host, renderer, lighting, {.first = from});
    } catch (...) {
        // The underlay may be half written, so the next redraw must not trust it.
        kept.underlay_elements = 0;
        cairo_restore(cr);
        throw;
    }
    cairo_restore(cr);
}

// Sides up to largest_window_side pass. The message names the file, or only the line when no file
// is given.
void check_window_size(const PanelWindow& window, const std::filesystem::path& file)
{
    if (window.width <= largest_window_side && window.height <= largest_window_side)
        return;
    const std::string where = file.empty() ? "line " + std::to_string(window.line) + ": "
                                           : file.string() + ":" + std::to_string(window.line) + ": ";
    throw PanelConfigError(where + numbered_name("window ", window.number) + " is " + std::to_string(window.width) +
                           " x " + std::to_string(window.height) + " pixels; a window may be at most " +
                           std::to_string(largest_window_side) + " on a side");
}

namespace {
const PanelWindow& checked(const PanelWindow& window)
{
    check_window_size(window);
    return window;
}
}  // namespace

// checked throws PanelConfigError for an oversized window while the members are being made.
WindowPicture::WindowPicture(const PanelWindow& window)
    : window_(checked(window)), picture_(window.width, window.height)
{
}

const Picture& WindowPicture::draw(Host& host, Renderer& renderer, Lighting lighting)
{
    // A fresh context for each draw, destroyed on every path, including a throw.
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
