/*
 * Reads a BMP file. It checks the signature and the header sizes, copies the info header and any
 * palette, appends the pixel rows directly after them, and passes that contiguous DIB to
 * decode_dib, which reports what it cannot decode.
 */
#include "sim/render/bmp_file.h"

#include <vector>

#include "sim/base/file_reading.h"

namespace sim {

namespace {

std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // BMP fields are little-endian.
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

}  // namespace

ModuleBitmap decode_bmp(std::span<const std::uint8_t> file, const std::string& what)
{
    constexpr std::size_t file_header = 14;
    // The 14-byte file header must be followed by at least a 40-byte info header.
    if (file.size() < file_header + 40 || file[0] != 'B' || file[1] != 'M')
        throw ResourceError(what + ": not a BMP file");
    const std::uint32_t pixels_at = u32(file, 10);
    const std::uint32_t header_size = u32(file, file_header);
    // Bits per pixel: a 16-bit little-endian field at offset 14 of the info header.
    const std::uint32_t bits = std::uint32_t(file[file_header + 14]) | std::uint32_t(file[file_header + 15]) << 8;
    const std::uint32_t colours = u32(file, file_header + 32);
    // 8-bit files have 4 bytes per palette colour, and a count of 0 means 256. For example, a
    // 40-byte header with count 0 gives 14 + 40 + 1024 = 1078. The sum is done in 64 bits, so a
    // huge header_size cannot wrap round.
    const std::uint64_t palette_end =
        file_header + std::uint64_t(header_size) + (bits == 8 ? 4 * std::uint64_t(colours ? colours : 256) : 0);
    if (header_size < 40 || palette_end > pixels_at || pixels_at > file.size())
        throw ResourceError(what + ": the pixel rows of the BMP file do not follow its header");
    // The decoder takes the rows right after the palette; files may leave a gap.
    std::vector<std::uint8_t> dib(file.begin() + file_header, file.begin() + std::ptrdiff_t(palette_end));
    // Bytes between the palette's end and pixels_at are skipped.
    dib.insert(dib.end(), file.begin() + pixels_at, file.end());
    return decode_dib(dib, 0, what);
}

ModuleBitmap read_bmp_file(const std::filesystem::path& file)
{
    return decode_bmp(read_regular_file(file, BITMAP_FILE), file.string());
}

}  // namespace sim
