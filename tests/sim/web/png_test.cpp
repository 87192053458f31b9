// The cockpit's PNG encoder: what cairo reads back is the picture, pixel
// for pixel, whatever the alpha and however large the compressed stream.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "sim/web/png.h"

namespace {

// Holds a reference to the bytes, so the PNG string must outlive the Reading.
struct Reading {
    const std::string& bytes;
    std::size_t at = 0;
};

cairo_status_t read_from(void* closure, unsigned char* data, unsigned int length)
{
    auto& reading = *static_cast<Reading*>(closure);
    // A request for more bytes than remain fails the read instead of copying a short block. The
    // subtraction cannot wrap, because at never passes the size.
    if (reading.bytes.size() - reading.at < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reading.bytes.data() + reading.at, length);
    reading.at += length;
    return CAIRO_STATUS_SUCCESS;
}

TEST(CockpitPng, CairoReadsBackEveryPixel)
{
    const struct {
        int width, height;
        bool opaque;
    } cases[] = {{1, 1, true}, {37, 23, false}, {301, 257, false}, {640, 480, true}};
    // A fixed seed makes any failing picture the same on every run.
    std::mt19937 random(7);
    for (const auto& c : cases) {
        sim::Picture picture(c.width, c.height);
        cairo_surface_t* surface = picture.surface();
        // cairo requires a flush before its pixel data is written directly, and the mark_dirty
        // call after the writes.
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows can be padded past width times 4 bytes, so each pixel is found by stride.
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Premultiplied: no channel above alpha. Noise, so the
                // compressed stream outgrows the encoder's buffer.
                const std::uint32_t alpha = c.opaque ? 255 : random() % 256;
                // CAIRO_FORMAT_ARGB32 is a native-endian 32-bit word with alpha in the top byte
                // and red, green and blue at shifts 16, 8 and 0.
                std::uint32_t pixel = alpha << 24;
                for (int shift : {16, 8, 0})
                    pixel |= (alpha ? random() % (alpha + 1) : 0) << shift;
                std::memcpy(data + y * stride + x * 4, &pixel, 4);
            }
        cairo_surface_mark_dirty(surface);

        const std::string png = sim::web::png_bytes(picture);
        Reading reading{png};
        cairo_surface_t* read = cairo_image_surface_create_from_png_stream(read_from, &reading);
        ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS) << c.width << "x" << c.height;
        // The decoder must have used every byte, so the encoder wrote nothing past the PNG's end.
        EXPECT_EQ(reading.at, png.size()) << "nothing after the end";
        ASSERT_EQ(cairo_image_surface_get_width(read), c.width);
        ASSERT_EQ(cairo_image_surface_get_height(read), c.height);
        const unsigned char* back = cairo_image_surface_get_data(read);
        const int back_stride = cairo_image_surface_get_stride(read);
        int different = 0;
        for (int y = 0; y < c.height; ++y)
            different += std::memcmp(data + y * stride, back + y * back_stride, std::size_t(c.width) * 4) != 0;
        EXPECT_EQ(different, 0) << c.width << "x" << c.height << ": rows that differ";
        cairo_surface_destroy(read);
    }
}

}  // namespace
