#include "sim/render/window_face.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace sim {

namespace {

constexpr std::size_t file_header_size = 14;  // "BM", sizes and the pixels' offset, before the DIB

std::vector<std::uint8_t> contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw RenderError(file.string() + ": cannot read the window's background bitmap");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<PixelBox> see_through_box(const ModuleBitmap& bitmap)
{
    int left = bitmap.width, top = bitmap.height, right = -1, bottom = -1;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.transparent(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    return PixelBox{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

WindowFace WindowFace::read(const std::filesystem::path& file)
{
    const std::vector<std::uint8_t> bytes = contents(file);
    if (bytes.size() < file_header_size || bytes[0] != 'B' || bytes[1] != 'M')
        throw RenderError(file.string() + ": not a BMP file");
    WindowFace face;
    try {
        face.bitmap_ = decode_dib(std::span(bytes).subspan(file_header_size), 0, file.string());
    } catch (const ResourceError& error) {
        throw RenderError(error.what());
    }
    face.see_through_ = see_through_box(face.bitmap_);
    return face;
}

OutsideView WindowFace::outside_view() const
{
    const PixelBox box = see_through_.value_or(PixelBox{0, 0, width(), height()});
    return {.eye_x = box.x + box.width / 2.0, .eye_y = box.y + box.height * 0.5, .pixels_per_degree = width() / 120.0};
}

void WindowFace::draw(cairo_t* cr, Lighting lighting, Attitude attitude)
{
    if (see_through_)
        paint_outside_view(cr, outside_view(), attitude);
    cairo_save(cr);
    cairo_set_source_surface(cr, surfaces_.image(bitmap_, lighting.panel_lights ? Tone::dimmed : Tone::plain), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace sim
