#include "sim/render/text.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "sim/base/text_reading.h"

namespace sim {

namespace {

// Code points of bytes 0x80..0x9F; the five bytes Windows leaves undefined
// keep their own value.
constexpr char32_t windows_1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

struct FamilyMapping {
    std::string_view declared, installed;
};

constexpr FamilyMapping families[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Courier New", "Liberation Mono"},
    {"Quartz", "DSEG7 Classic"},
    {"Glass Gauge", "DSEG14 Classic"},
};

}  // namespace

std::string utf8_from_windows_1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char byte : text)
        append_utf8(out, byte >= 0x80 && byte < 0xA0 ? windows_1252_high[byte - 0x80] : char32_t(byte));
    return out;
}

std::string_view installed_family(std::string_view declared)
{
    for (const FamilyMapping& mapping : families)
        if (equal_ignoring_case(mapping.declared, declared))
            return mapping.installed;
    return declared;
}

Fonts::~Fonts()
{
    for (auto& [key, face] : faces_)
        cairo_font_face_destroy(face.face);
}

const Fonts::Face& Fonts::face(std::string_view declared, int weight)
{
    auto key = std::make_pair(std::string(declared), weight);
    if (auto found = faces_.find(key); found != faces_.end())
        return found->second;

    const std::string family(installed_family(declared));
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        throw std::runtime_error("no installed font can stand in for \"" + std::string(declared) + "\"");
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);

    // Metrics at a large size, free of hinting.
    constexpr double size = 100;
    cairo_matrix_t font_matrix, identity;
    cairo_matrix_init_scale(&font_matrix, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &font_matrix, &identity, options);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(scaled, &extents);
    cairo_scaled_font_destroy(scaled);
    cairo_font_options_destroy(options);

    const double height = (extents.ascent + extents.descent) / size;
    return faces_.emplace(std::move(key), Face{face, extents.ascent / size, height > 0 ? height : 1}).first->second;
}

}  // namespace sim
