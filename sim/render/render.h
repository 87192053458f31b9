// Pictures of gauges: each gauge's element tree drawn as the host keeps it
// (the latest callback results), with the module's own bitmaps. The rules
// are written out at the top of render.cpp.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "sim/base/input_error.h"
#include "sim/render/bitmaps.h"
#include "sim/render/text.h"
#include "sim/render/turned_image.h"

namespace sim {

struct Gauge;
class TokenStore;
class WindowFace;

// A picture that cannot be made or written; the message names what. Bad
// input to a command that asked for it (a module without its bitmap, an
// output path that cannot be written).
struct RenderError : InputError {
    using InputError::InputError;
};

// Straight (not premultiplied) colour of one pixel.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Pixel, Pixel) = default;
};

class Picture {
public:
    // Fully transparent.
    Picture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel pixel(int x, int y) const;
    cairo_surface_t* surface() const { return surface_.get(); }
    void write_png(const std::filesystem::path& file) const;

private:
    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

struct Lighting {
    bool panel_lights = false;
    Tones tones = {};  // a panel window's are its panel's (lit_by)
    friend bool operator==(const Lighting&, const Lighting&) = default;
};
// Token 10 (PANEL_LIGHTS) on: luminous elements lit over a darkened panel.
Lighting lighting_of(const TokenStore& tokens);

// Everything a gauge's picture is drawn from, as bytes appended to `out`:
// the lighting, then per element its record and table, latest results and
// whether it is hidden. Equal bytes, equal pictures. With `element_ends`,
// where each element's bytes end in `out`, in tree order.
void append_picture_inputs(const Gauge& gauge, Lighting lighting, std::vector<std::byte>& out,
                           std::vector<std::size_t>* element_ends = nullptr);

// Elements [first, end) of a gauge in tree order; the whole tree by default.
struct ElementRange {
    int first = 0;
    int end = 1 << 30;
};

// Keeps the surfaces of the bitmaps and the fonts it has used, so a
// renderer is made once and draws frame after frame, whatever gauges come
// and go meanwhile.
class Renderer {
public:
    explicit Renderer(TurnedImages turned = TurnedImages::composited_once);
    ~Renderer();

    // The gauge on a transparent picture the size of its background
    // bitmap; RenderError when the module lacks that bitmap.
    Picture render(const Gauge& gauge, Lighting lighting);
    // The gauge in gauge pixels under cr's current transform, clipped to
    // its background bitmap's rectangle. Drawing a tree's elements in
    // ranges one after the other draws the same pixels as all at once.
    void draw(cairo_t* cr, const Gauge& gauge, Lighting lighting, ElementRange range = {});
    // Frees the bitmap surfaces (and window faces) kept so far; call when
    // the gauges drawn with them are unloaded, or a renderer that outlives
    // them grows.
    void forget_bitmaps();
    std::size_t bitmap_surfaces() const { return surfaces_.size(); }
    // A window's painted face from its background bitmap, made on first
    // use and kept while the bitmap lives.
    WindowFace& face(const std::shared_ptr<const ModuleBitmap>& background);

private:
    BitmapSurfaces surfaces_;
    Fonts fonts_;
    TurnedImages turned_;
    CoverageScratch scratch_;
    struct KeptFace {
        std::shared_ptr<const ModuleBitmap> bitmap;  // kept alive for the face
        std::unique_ptr<WindowFace> face;
    };
    std::map<std::uint64_t, KeptFace> faces_;  // by bitmap serial
};

}  // namespace sim
