/*
 * Turns font names that gauges declare into cairo font faces through fontconfig, and measures each
 * face once. installed_family swaps a declared name for an installed family by a fixed table, and
 * Fonts::face matches that family and weight with fontconfig, builds a cairo face and reads its
 * ascent and height at size 100 with metric hinting off, so both scale per unit of font size.
 * Faces are cached by declared name and weight and destroyed with the cache.
 */
#include "sim/render/text.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "sim/base/json_text.h"
#include "sim/base/text_reading.h"

namespace sim {

namespace {

struct FamilyMapping {
    std::string_view declared, installed;
};

// Searched in order; the declared name is compared without regard to case.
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
    return module_text_utf8(text);
}

std::string_view installed_family(std::string_view declared)
{
    for (const FamilyMapping& mapping : families)
        if (equal_ignoring_case(mapping.declared, declared))
            return mapping.installed;
    // An unlisted name goes to fontconfig as written, and FcFontMatch then picks the closest
    // installed font it finds.
    return declared;
}

Fonts::~Fonts()
{
    for (auto& [key, face] : faces_)
        cairo_font_face_destroy(face.face);
}

const Fonts::Face& Fonts::face(std::string_view declared, int weight)
{
    // The key holds the weight before clamping, so weights 0 and 1 get separate entries that match
    // the same face.
    auto key = std::make_pair(std::string(declared), weight);
    if (auto found = faces_.find(key); found != faces_.end())
        return found->second;

    const std::string family(installed_family(declared));
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // FcWeightFromOpenType takes OpenType weights, so the weight is first held to 1..1000; 700,
    // for example, asks for bold.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    // The search pattern is already destroyed here, so throwing leaks nothing.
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

    // Example: ascent 89 and descent 21 at size 100 give ascent 0.89 and height 1.1. A font that
    // reports no height gets 1, so the stored height is always positive.
    const double height = (extents.ascent + extents.descent) / size;
    return faces_.emplace(std::move(key), Face{face, extents.ascent / size, height > 0 ? height : 1}).first->second;
}

}  // namespace sim
