// How a gauge is drawn.
//
// The picture is the size of the gauge's background (the root element's
// bitmap). Elements are drawn in tree order, each over those before it,
// clipped to the picture. An element with its hidden bit 0x40000000 set,
// or with 0x02000000 set on itself or an ancestor, is not drawn. Black
// bitmap pixels are transparent. Screen y grows downward; a needle's angle
// grows clockwise on screen.
//
// - static image: its bitmap with its top-left corner at `position`.
// - needle: the bitmap points right at angle 0; it is turned about its
//   pivot `ofs` (a point of the bitmap) and placed so that the pivot lies
//   on `position`. The angle comes from the nonlinearity table: each row's
//   angle is the direction from `position` to the row's point, rows in value
//   order whatever their stored order, linear between rows, clamped beyond
//   the first and last (render_geometry.h).
// - slider: the bitmap at position + (x × scale_x, y × scale_y), rounded
//   to whole pixels.
// - icon: frame index = the value truncated toward zero, bitmap base +
//   index; a negative index or a frame the module does not hold draws
//   nothing.
// - moving image: on each axis fraction = (value − min) / (max − min)
//   clamped to [0, 1] (0 when min = max); the image is shifted by
//   −fraction × (image extent − mask extent), rounded to whole pixels.
//   Without a mask it shows whole.
// - sprite: the centre of the texture lies on position + `ofs` and the
//   texture turns there by rotation × scale_0 degrees, counterclockwise on
//   screen for positive values (a card turned by the heading brings that
//   heading to the top); it is shifted by (x × scale_x, y × scale_y) pixels
//   along its own axes, so the shift turns with it (pitch follows bank),
//   and scaled by the texture scale.
// - mask of a moving image or sprite: the bitmap base + 1, where the module
//   holds one, placed at `position`. The image is seen only inside the
//   mask's rectangle; there the mask is drawn in front of it, so a black
//   (transparent) mask pixel shows the image, or what lies behind where
//   the image is black too, and any other mask pixel shows itself. The
//   mask takes the element's lighting.
// - string: the element's text (Windows-1252) left-aligned from the top-left
//   corner of its box (img_size) and clipped to the box, in fg_color; the
//   line (ascent + descent) fills the box's height; the font is the
//   installed stand-in for the declared name (render_text.h) at the declared
//   weight. The background colour is not painted.
// - With the panel lights on (token 10), elements carrying the luminous flag
//   0x4000 are drawn at full brightness with a warm tint and all others
//   darkened to about a third. Other image flags change nothing.
// - A callback result that is not a finite number counts as 0 (a needle's
//   as below its first row).
// Images placed on whole pixels without scaling are copied pixel for pixel;
// turned, scaled or sub-pixel ones are filtered bilinearly.
#include "sim/render/render.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <numbers>
#include <span>
#include <string>

#include "host/constants.h"
#include "host/tokens.h"
#include "sim/host/gauge.h"
#include "sim/loader/module_image.h"
#include "sim/host/token_store.h"
#include "sim/render/geometry.h"
#include "sim/render/turned_image.h"
#include "sim/render/window_face.h"
#include "sim/base/text.h"

namespace sim {

namespace {

constexpr double degree = std::numbers::pi / 180;

cairo_matrix_t translation(double x, double y)
{
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, x, y);
    return m;
}

// Paints `image` placed by `placement` (image pixels to gauge pixels); with
// a mask, only inside the mask's rectangle and with the mask drawn over it.
void paint(cairo_t* cr, CoverageScratch* scratch, cairo_surface_t* image, const cairo_matrix_t& placement, Mask mask = {})
{
    cairo_save(cr);
    if (mask.surface) {
        cairo_new_path(cr);
        cairo_rectangle(cr, mask.at.x, mask.at.y, cairo_image_surface_get_width(mask.surface),
                        cairo_image_surface_get_height(mask.surface));
        cairo_clip(cr);
    }
    const cairo_matrix_t mask_placement = translation(mask.at.x, mask.at.y);
    const bool whole_mask = mask.surface && filter_for(cr, mask_placement) == CAIRO_FILTER_NEAREST;
    fill_with(cr, image, placement, scratch, whole_mask ? mask : Mask{});
    if (mask.surface)
        fill_with(cr, mask.surface, mask_placement);
    cairo_restore(cr);
}

// Draws one gauge's elements.
class Painter {
public:
    Painter(cairo_t* cr, const Gauge& gauge, BitmapSurfaces& surfaces, Fonts& fonts, CoverageScratch* scratch,
            Lighting lighting)
        : cr_(cr), gauge_(gauge), surfaces_(surfaces), fonts_(fonts), scratch_(scratch), lighting_(lighting)
    {
    }

    void element(const ElementState& state)
    {
        const ELEMENT_HEADER* e = state.element;
        switch (e->element_type) {
        case ELEMENT_TYPE_STATIC_IMAGE:
            if (cairo_surface_t* image = this->image(*e, e->resource_id))
                paint(cr_, scratch_, image, translation(e->position.x, e->position.y));
            break;
        case ELEMENT_TYPE_NEEDLE: needle(*reinterpret_cast<const ELEMENT_NEEDLE*>(e), state.value); break;
        case ELEMENT_TYPE_SLIDER: slider(*reinterpret_cast<const ELEMENT_SLIDER*>(e), state); break;
        case ELEMENT_TYPE_ICON: icon(*e, state.value); break;
        case ELEMENT_TYPE_MOVING_IMAGE: moving(*reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(e), state); break;
        case ELEMENT_TYPE_SPRITE: sprite(*reinterpret_cast<const ELEMENT_SPRITE*>(e), state); break;
        case ELEMENT_TYPE_STRING: string(*reinterpret_cast<const ELEMENT_STRING*>(e), state.text); break;
        default: break;
        }
    }

private:
    ToneFactors tone(const ELEMENT_HEADER& e) const
    {
        if (!lighting_.panel_lights)
            return lighting_.tones.plain;
        return e.image_flags & IMAGE_USE_LUMINOUS ? lighting_.tones.lit : lighting_.tones.dimmed;
    }

    const ModuleBitmap* bitmap(std::int64_t id) const
    {
        if (id < 0 || id > 0xFFFFFFFFll)
            return nullptr;
        return gauge_.resources.find(std::uint32_t(id));
    }

    cairo_surface_t* image(const ELEMENT_HEADER& e, std::int64_t id)
    {
        const ModuleBitmap* found = bitmap(id);
        return found ? surfaces_.image(*found, tone(e)) : nullptr;
    }

    Mask mask_of(const ELEMENT_HEADER& e)
    {
        const ModuleBitmap* found = bitmap(std::int64_t(e.resource_id) + 1);
        return found ? Mask{surfaces_.image(*found, tone(e)), e.position} : Mask{};
    }

    void needle(const ELEMENT_NEEDLE& e, double value)
    {
        cairo_surface_t* image = this->image(e.header, e.header.resource_id);
        if (!image)
            return;
        std::span<const NONLINEARITY> rows;
        if (e.nonlinearity_table)
            rows = {e.nonlinearity_table, e.nonlinearity_table_size};
        const double angle = needle_angle(rows, e.header.position, value);
        cairo_matrix_t placement = translation(e.header.position.x, e.header.position.y);
        cairo_matrix_rotate(&placement, angle * degree);
        cairo_matrix_translate(&placement, -e.header.ofs.x, -e.header.ofs.y);
        paint(cr_, scratch_, image, placement);
    }

    void slider(const ELEMENT_SLIDER& e, const ElementState& state)
    {
        if (cairo_surface_t* image = this->image(e.header, e.header.resource_id))
            paint(cr_, scratch_, image,
                  translation(e.header.position.x + whole(state.x * e.scale_x),
                              e.header.position.y + whole(state.y * e.scale_y)));
    }

    void icon(const ELEMENT_HEADER& e, double value)
    {
        const double index = std::trunc(value);
        if (!(index >= 0) || index > 0xFFFF)
            return;
        if (cairo_surface_t* image = this->image(e, std::int64_t(e.resource_id) + std::int64_t(index)))
            paint(cr_, scratch_, image, translation(e.position.x, e.position.y));
    }

    void moving(const ELEMENT_MOVING_IMAGE& e, const ElementState& state)
    {
        const ModuleBitmap* picture = bitmap(e.header.resource_id);
        if (!picture)
            return;
        const Mask mask = mask_of(e.header);
        double dx = 0, dy = 0;
        if (mask.surface) {
            const ModuleBitmap& window = *bitmap(std::int64_t(e.header.resource_id) + 1);
            dx = -whole(travel_fraction(state.x, e.min_x, e.max_x) * (picture->width - window.width));
            dy = -whole(travel_fraction(state.y, e.min_y, e.max_y) * (picture->height - window.height));
        }
        paint(cr_, scratch_, surfaces_.image(*picture, tone(e.header)),
              translation(e.header.position.x + dx, e.header.position.y + dy), mask);
    }

    void sprite(const ELEMENT_SPRITE& e, const ElementState& state)
    {
        const ModuleBitmap* texture = bitmap(e.header.resource_id);
        if (!texture)
            return;
        cairo_matrix_t placement =
            translation(e.header.position.x + e.header.ofs.x, e.header.position.y + e.header.ofs.y);
        cairo_matrix_rotate(&placement, -finite(state.rotation * e.scale_0) * degree);
        cairo_matrix_translate(&placement, finite(state.x * e.scale_x), finite(state.y * e.scale_y));
        cairo_matrix_scale(&placement, e.texture_scale_x > 0 ? e.texture_scale_x : 1,
                           e.texture_scale_y > 0 ? e.texture_scale_y : 1);
        cairo_matrix_translate(&placement, -texture->width / 2.0, -texture->height / 2.0);
        paint(cr_, scratch_, surfaces_.image(*texture, tone(e.header)), placement, mask_of(e.header));
    }

    void string(const ELEMENT_STRING& e, const std::string& text)
    {
        const double width = e.img_size.x, height = e.img_size.y;
        if (text.empty() || width <= 0 || height <= 0)
            return;
        const std::string name(e.font_name, strnlen(e.font_name, sizeof e.font_name));
        const Fonts::Face& face = fonts_.face(name, e.font_weight);
        const ToneFactors f = tone(e.header);
        const COLORREF32 colour = e.fg_color;
        const std::string utf8 = utf8_from_windows_1252(text);

        cairo_save(cr_);
        cairo_new_path(cr_);
        cairo_rectangle(cr_, e.header.position.x, e.header.position.y, width, height);
        cairo_clip(cr_);
        cairo_set_font_face(cr_, face.face);
        const double size = height / face.height;
        cairo_set_font_size(cr_, size);
        cairo_set_source_rgb(cr_, (colour & 0xFF) / 255.0 * f.r, ((colour >> 8) & 0xFF) / 255.0 * f.g,
                             ((colour >> 16) & 0xFF) / 255.0 * f.b);
        cairo_move_to(cr_, e.header.position.x, e.header.position.y + face.ascent * size);
        cairo_show_text(cr_, utf8.c_str());
        cairo_restore(cr_);
    }

    // A value that is not a number, or infinite, counts as 0.
    static double finite(double value) { return std::isfinite(value) ? value : 0; }
    static double whole(double pixels) { return std::round(finite(pixels)); }

    cairo_t* cr_;
    const Gauge& gauge_;
    BitmapSurfaces& surfaces_;
    Fonts& fonts_;
    CoverageScratch* scratch_;
    Lighting lighting_;
};

const ModuleBitmap& background_of(const Gauge& gauge)
{
    const ELEMENT_HEADER* root = gauge.tree.root();
    const ModuleBitmap* background = root->resource_id < 0 ? nullptr : gauge.resources.find(std::uint32_t(root->resource_id));
    if (!background)
        throw RenderError("gauge " + gauge.name() + ": the module holds no background bitmap " +
                          hex(std::uint32_t(root->resource_id)));
    return *background;
}

void append_bytes(std::vector<std::byte>& out, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::byte*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

template <typename T>
void append_value(std::vector<std::byte>& out, const T& value)
{
    append_bytes(out, &value, sizeof value);
}

}  // namespace

void append_picture_inputs(const Gauge& gauge, Lighting lighting, std::vector<std::byte>& out,
                           std::vector<std::size_t>* element_ends)
{
    append_value(out, lighting.panel_lights);
    append_value(out, lighting.tones);
    const auto& elements = gauge.tree.elements();
    for (int i = 0; i < (int)elements.size(); ++i) {
        const ElementState& state = elements[i];
        const bool hidden = gauge.tree.hidden(i);
        append_value(out, hidden);
        if (hidden) {
            if (element_ends)
                element_ends->push_back(out.size());
            continue;
        }
        const ELEMENT_HEADER* e = state.element;
        append_bytes(out, e, element_record_size(e->element_type));
        if (e->element_type == ELEMENT_TYPE_NEEDLE) {
            const auto& needle = *reinterpret_cast<const ELEMENT_NEEDLE*>(e);
            if (needle.nonlinearity_table)
                append_bytes(out, needle.nonlinearity_table, sizeof(NONLINEARITY) * needle.nonlinearity_table_size);
        }
        append_value(out, state.value);
        append_value(out, state.x);
        append_value(out, state.y);
        append_value(out, state.rotation);
        append_value(out, state.text.size());
        append_bytes(out, state.text.data(), state.text.size());
        if (element_ends)
            element_ends->push_back(out.size());
    }
}

Picture::Picture(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy)
{
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw RenderError("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
}

Pixel Picture::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the picture");
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    std::uint32_t p;
    std::memcpy(&p, data + std::size_t(y) * stride + std::size_t(x) * 4, 4);  // premultiplied 0xAARRGGBB
    const auto a = std::uint8_t(p >> 24);
    auto straight = [a](std::uint32_t c) { return a == 0 ? std::uint8_t(0) : std::uint8_t((c * 255 + a / 2) / a); };
    return {straight((p >> 16) & 0xFF), straight((p >> 8) & 0xFF), straight(p & 0xFF), a};
}

void Picture::write_png(const std::filesystem::path& file) const
{
    const cairo_status_t status = cairo_surface_write_to_png(surface_.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw RenderError(file.string() + ": cannot write the picture (" + cairo_status_to_string(status) + ")");
}

Lighting lighting_of(const TokenStore& tokens)
{
    return {.panel_lights = tokens.get(PANEL_LIGHTS) != 0};
}

Renderer::Renderer(TurnedImages turned) : turned_(turned) {}
Renderer::~Renderer() = default;

void Renderer::forget_bitmaps()
{
    surfaces_.clear();
    faces_.clear();
}

WindowFace& Renderer::face(const std::shared_ptr<const ModuleBitmap>& background)
{
    if (faces_.size() >= 8 && !faces_.contains(background->serial))
        faces_.clear();  // bounded: faces of bitmaps read lately
    KeptFace& kept = faces_[background->serial];
    if (!kept.face) {
        kept.bitmap = background;
        kept.face = std::make_unique<WindowFace>(*background);
    }
    return *kept.face;
}

Picture Renderer::render(const Gauge& gauge, Lighting lighting)
{
    const ModuleBitmap& background = background_of(gauge);
    Picture picture(background.width, background.height);
    cairo_t* cr = cairo_create(picture.surface());
    try {
        draw(cr, gauge, lighting);
    } catch (...) {
        cairo_destroy(cr);
        throw;
    }
    cairo_destroy(cr);
    return picture;
}

void Renderer::draw(cairo_t* cr, const Gauge& gauge, Lighting lighting, ElementRange range)
{
    const ModuleBitmap& background = background_of(gauge);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, background.width, background.height);
    cairo_clip(cr);
    Painter painter(cr, gauge, surfaces_, fonts_, turned_ == TurnedImages::composited_once ? &scratch_ : nullptr, lighting);
    const auto& elements = gauge.tree.elements();
    for (int i = std::max(range.first, 0); i < std::min(range.end, (int)elements.size()); ++i)
        if (!gauge.tree.hidden(i))
            painter.element(elements[i]);
    cairo_restore(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw RenderError("gauge " + gauge.name() + ": drawing failed (" + cairo_status_to_string(cairo_status(cr)) + ")");
}

}  // namespace sim
