/*
 * Serialises drawn images into DIB bytes and wraps them as .bmp files. Both encode_dib overloads
 * start from info_header, then append either a palette and one index byte per pixel or three
 * colour bytes per pixel. bmp_file reads the palette count back out of the info header to find
 * where the pixels start.
 */
#include "art/dib.h"

namespace art {
namespace {

constexpr std::uint32_t info_header_size = 40;
constexpr std::uint32_t file_header_size = 14;

// Little-endian, low byte first; put32 writes its value as two such halves.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// Rounds each row up to whole 32-bit words: 5 pixels at 8 bits give (40+31)/32*4 = 8 bytes, at 24
// bits (120+31)/32*4 = 16.
std::uint32_t row_bytes(int width, int bits) { return (std::uint32_t(width) * bits + 31) / 32 * 4; }

std::vector<std::uint8_t> info_header(int width, int height, int bits, std::uint32_t colours_used)
{
    std::vector<std::uint8_t> out;
    put32(out, info_header_size);
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height));  // positive: rows stored bottom-up
    put16(out, 1);                      // planes
    put16(out, std::uint32_t(bits));
    put32(out, 0);  // BI_RGB
    put32(out, row_bytes(width, bits) * std::uint32_t(height));
    put32(out, 2835);  // 72 dots per inch
    put32(out, 2835);
    put32(out, colours_used);
    put32(out, 0);
    return out;
}

}  // namespace

std::vector<std::uint8_t> encode_dib(const PaletteImage& image)
{
    auto out = info_header(image.width, image.height, 8, std::uint32_t(image.palette.size()));
    for (Rgb c : image.palette) {
        // Each palette entry is blue, green, red, then a zero byte.
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
    std::uint32_t padding = row_bytes(image.width, 8) - std::uint32_t(image.width);
    // Walks the top-down indices from the last row to the first, as the positive height requires;
    // indices must hold width*height entries.
    for (int y = image.height - 1; y >= 0; --y) {
        auto row = image.indices.begin() + std::ptrdiff_t(y) * image.width;
        out.insert(out.end(), row, row + image.width);
        out.insert(out.end(), padding, 0);
    }
    return out;
}

std::vector<std::uint8_t> encode_dib(const Image& image)
{
    auto out = info_header(image.width, image.height, 24, 0);
    std::uint32_t padding = row_bytes(image.width, 24) - 3 * std::uint32_t(image.width);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            Rgb c = image.pixels[std::size_t(y) * image.width + x];
            out.insert(out.end(), {c.b, c.g, c.r});
        }
        out.insert(out.end(), padding, 0);
    }
    return out;
}

std::vector<std::uint8_t> bmp_file(std::span<const std::uint8_t> dib)
{
    // Offset 32 of the info header is the colours-used field, so the span must hold at least 36
    // bytes.
    std::uint32_t colours_used = dib[32] | dib[33] << 8 | dib[34] << 16 | std::uint32_t(dib[35]) << 24;
    std::vector<std::uint8_t> out{'B', 'M'};
    put32(out, file_header_size + std::uint32_t(dib.size()));
    put32(out, 0);  // two reserved words
    // Offset of the pixels: 14 + 40 + 4 per palette entry, e.g. 1078 for 256 colours and 54 for a
    // 24-bit image.
    put32(out, file_header_size + info_header_size + 4 * colours_used);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

}  // namespace art
