#include "sim/web/png.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace sim::web {

namespace {

void put32(std::string& out, std::uint32_t value)
{
    out += char(value >> 24), out += char(value >> 16), out += char(value >> 8), out += char(value);
}

void put_chunk(std::string& out, const char (&type)[5], const std::string& data)
{
    put32(out, std::uint32_t(data.size()));
    const std::size_t from = out.size();
    out.append(type, 4);
    out += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + from);
    put32(out, std::uint32_t(crc32(crc32(0, nullptr, 0), bytes, uInt(out.size() - from))));
}

// One row of cairo's native-endian premultiplied ARGB as straight RGBA,
// behind the filter byte of PNG's Sub filter (each byte less the one a
// pixel to its left).
void filtered_row(const std::uint32_t* from, int width, std::vector<std::uint8_t>& row)
{
    row[0] = 1;  // Sub
    std::uint8_t* to = row.data() + 1;
    for (int x = 0; x < width; ++x, to += 4) {
        const std::uint32_t pixel = from[x];
        const std::uint32_t alpha = pixel >> 24;
        std::uint32_t red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
        if (alpha == 0) {
            red = green = blue = 0;
        } else if (alpha < 255) {
            red = (red * 255 + alpha / 2) / alpha;
            green = (green * 255 + alpha / 2) / alpha;
            blue = (blue * 255 + alpha / 2) / alpha;
        }
        to[0] = std::uint8_t(red), to[1] = std::uint8_t(green), to[2] = std::uint8_t(blue), to[3] = std::uint8_t(alpha);
    }
    for (std::size_t i = row.size() - 1; i > 4; --i)
        row[i] = std::uint8_t(row[i] - row[i - 4]);
}

}  // namespace

std::string png_bytes(const Picture& picture)
{
    cairo_surface_t* surface = picture.surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = picture.width(), height = picture.height();

    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
        throw RenderError("cannot encode the window as PNG");
    std::string pixels;
    unsigned char out[1 << 16];
    // Deflates what is in stream.next_in; true once the stream ends.
    auto deflate_all = [&](int flush) {
        int status;
        do {
            stream.next_out = out;
            stream.avail_out = sizeof out;
            status = deflate(&stream, flush);
            pixels.append(reinterpret_cast<const char*>(out), sizeof out - stream.avail_out);
        } while (stream.avail_out == 0 && status != Z_STREAM_ERROR);
        return status == Z_STREAM_END;
    };
    std::vector<std::uint8_t> row(1 + std::size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        filtered_row(reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride), width, row);
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        deflate_all(Z_NO_FLUSH);
    }
    const bool ended = deflate_all(Z_FINISH);
    deflateEnd(&stream);
    if (!ended)
        throw RenderError("cannot encode the window as PNG");

    std::string header;
    put32(header, std::uint32_t(width));
    put32(header, std::uint32_t(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", pixels);
    put_chunk(png, "IEND", "");
    return png;
}

}  // namespace sim::web
