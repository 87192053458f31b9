/*
 * Encodes a picture's cairo image surface as a straight-alpha RGBA PNG held in a string. png_bytes
 * flushes the surface, makes libpng's write and info structs and a one-row scratch buffer, and
 * hands them to write_png. write_png converts and writes each row under setjmp, so a libpng error
 * comes back as false. png_bytes then destroys both structs and turns any failure into
 * RenderError.
 */
#include "sim/web/png.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace sim::web {

namespace {

// One row of cairo's native-endian premultiplied ARGB as straight RGBA.
void straight_rgba_row(const std::uint32_t* from, int width, std::uint8_t* to)
{
    for (int x = 0; x < width; ++x, to += 4) {
        const std::uint32_t pixel = from[x];
        const std::uint32_t alpha = pixel >> 24;
        std::uint32_t red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
        // A fully transparent pixel has no colour left to recover, so it becomes zero in every
        // channel; at alpha 255 the channels are already straight and stay as they are.
        if (alpha == 0) {
            red = green = blue = 0;
        } else if (alpha < 255) {
            // Undoes the premultiplication with rounding: red 64 at alpha 128 gives (64 * 255 +
            // 64) / 128 = 128.
            red = (red * 255 + alpha / 2) / alpha;
            green = (green * 255 + alpha / 2) / alpha;
            blue = (blue * 255 + alpha / 2) / alpha;
        }
        to[0] = std::uint8_t(red), to[1] = std::uint8_t(green), to[2] = std::uint8_t(blue), to[3] = std::uint8_t(alpha);
    }
}

void append_to_string(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flush_nothing(png_structp) {}

// libpng reports errors by jumping back here; nothing with a destructor
// lives in this frame, so the jump skips no clean-up.
bool write_png(png_structp png, png_infop info, const unsigned char* data, int stride, int width, int height,
               std::uint8_t* row, std::string* out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, append_to_string, flush_nothing);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Each row starts y * stride bytes in, because the surface's stride can exceed width * 4.
        straight_rgba_row(reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride), width, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

std::string png_bytes(const Picture& picture)
{
    cairo_surface_t* surface = picture.surface();
    cairo_surface_flush(surface);
    std::vector<std::uint8_t> row(std::size_t(picture.width()) * 4);
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // info is made only when png was, and write_png runs only when both exist, so a failed
    // creation ends as not written and throws below.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && write_png(png, info, cairo_image_surface_get_data(surface),
                                           cairo_image_surface_get_stride(surface), picture.width(),
                                           picture.height(), row.data(), &out);
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw RenderError("cannot encode the window as PNG");
    return out;
}

}  // namespace sim::web
