/*
 * Turns an RGB image with a visibility mask into an 8-bit palette image. Each visible pixel is
 * first passed through lift_to_visible and its colour counted. Index 0 is always
 * transparent_black. When there are at most 255 distinct colours they become palette entries 1
 * upward in packed-value order; otherwise libimagequant reduces the counted colours to a palette.
 * Each distinct colour is then mapped once to its nearest entry at index 1 or above, and every
 * pixel takes that index, or 0 if it is not visible.
 */
#include "art/quantise.h"

#include <libimagequant.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace art {
namespace {

// 255 because index 0 is kept for transparency, so visible colours fill indices 1..255 of a
// 256-entry 8-bit palette.
constexpr std::size_t max_visible_colours = 255;

using ColourCounts = std::map<std::uint32_t, unsigned>;  // packed 0xRRGGBB -> pixels

// Packs into the low 24 bits, e.g. {1, 2, 3} becomes 0x010203; the map's key order is therefore
// the exact-case palette order.
std::uint32_t pack(Rgb c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; }
Rgb unpack(std::uint32_t v) { return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)}; }

// Turns a C destroy function into a unique_ptr deleter, so every early throw below still frees the
// libimagequant objects.
template <auto destroy>
struct Destroy {
    template <typename T>
    void operator()(T* p) const { destroy(p); }
};

// Hands libimagequant a histogram of the counted colours, each fully opaque and weighted by its
// pixel count, and asks for at most 255 colours at speed 1.
std::vector<Rgb> reduced_palette(const ColourCounts& counts)
{
    std::unique_ptr<liq_attr, Destroy<liq_attr_destroy>> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), max_visible_colours);
    liq_set_speed(attr.get(), 1);
    std::unique_ptr<liq_histogram, Destroy<liq_histogram_destroy>> histogram(liq_histogram_create(attr.get()));
    std::vector<liq_histogram_entry> entries;
    for (auto [colour, count] : counts) {
        Rgb c = unpack(colour);
        entries.push_back({.color = {c.r, c.g, c.b, 255}, .count = count});
    }
    if (liq_histogram_add_colors(histogram.get(), attr.get(), entries.data(), int(entries.size()), 0) != LIQ_OK)
        throw std::runtime_error("libimagequant refused the colours");

    liq_result* raw = nullptr;
    if (liq_histogram_quantize(histogram.get(), attr.get(), &raw) != LIQ_OK)
        throw std::runtime_error("libimagequant could not reduce the colours");
    // From here the result is owned, so the throw paths above are the only places where raw is
    // never wrapped.
    std::unique_ptr<liq_result, Destroy<liq_result_destroy>> result(raw);

    const liq_palette* found = liq_get_palette(result.get());
    std::vector<Rgb> palette;
    for (unsigned i = 0; i < found->count; ++i) {
        const liq_color& c = found->entries[i];
        // Averages of visible colours: never black, but keep the rule exact.
        palette.push_back(lift_to_visible({c.r, c.g, c.b}));
    }
    return palette;
}

// Searches from index 1, so a visible colour can never land on transparent index 0. The cost
// weights green 4, blue 3 and red 2. For c = (10,10,10), (12,10,10) costs 8 and (10,11,10) costs
// 4, so the second wins; with equal costs the lower index stays.
std::size_t nearest(const std::vector<Rgb>& palette, Rgb c)
{
    std::size_t best = 1;
    long best_distance = -1;
    for (std::size_t i = 1; i < palette.size(); ++i) {
        long dr = long(palette[i].r) - c.r, dg = long(palette[i].g) - c.g, db = long(palette[i].b) - c.b;
        long distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace

PaletteImage quantise(const Image& image)
{
    ColourCounts counts;
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        if (image.visible[i])
            ++counts[pack(lift_to_visible(image.pixels[i]))];

    // Index 0 is placed before any visible colour, so every visible entry sits at index 1 or
    // above.
    PaletteImage out{image.width, image.height, {transparent_black}, {}};
    if (counts.size() <= max_visible_colours) {
        for (const auto& entry : counts)
            out.palette.push_back(unpack(entry.first));
    } else {
        auto reduced = reduced_palette(counts);
        out.palette.insert(out.palette.end(), reduced.begin(), reduced.end());
    }

    // Each distinct colour is looked up once rather than once per pixel; in the exact case its own
    // entry is found at cost 0.
    std::map<std::uint32_t, std::uint8_t> index_of;
    for (const auto& entry : counts)
        index_of[entry.first] = std::uint8_t(nearest(out.palette, unpack(entry.first)));

    out.indices.reserve(image.pixels.size());
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        out.indices.push_back(image.visible[i] ? index_of.at(pack(lift_to_visible(image.pixels[i]))) : 0);
    return out;
}

}  // namespace art
