/*
 * A cairo ARGB32 surface that artwork draws on and that is read back as straight-alpha pixels. The
 * constructor owns the surface and its context through destroying handles and throws if the
 * surface failed.
 */
#include "art/canvas.h"

#include <stdexcept>
#include <string>

namespace art {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
      cr_(cairo_create(surface_.get()), cairo_destroy)
{
    // cairo reports a failed creation through the status, not through a null pointer.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " canvas");
}

std::vector<Rgba> Canvas::pixels() const
{
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    int stride = cairo_image_surface_get_stride(surface_.get());

    std::vector<Rgba> out;
    out.reserve(std::size_t(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        auto row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < width_; ++x) {
            std::uint32_t p = row[x];  // premultiplied 0xAARRGGBB
            auto a = std::uint8_t(p >> 24);
            auto straight = [a](std::uint32_t c) {
                // Undoes premultiplication with rounding: alpha 128 and a stored 64 give (64·255 +
                // 64) / 128 = 128; alpha 0 gives 0.
                return a == 0 ? std::uint8_t(0) : std::uint8_t((c * 255 + a / 2) / a);
            };
            out.push_back({straight((p >> 16) & 0xff), straight((p >> 8) & 0xff), straight(p & 0xff), a});
        }
    }
    return out;
}

}  // namespace art
