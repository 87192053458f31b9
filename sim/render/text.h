// Text of string elements: the gauges' code page and the installed faces
// that stand in for the fonts they name.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace sim {

// The gauges write Windows-1252 (byte 0xB0 is the degree sign).
std::string utf8_from_windows_1252(std::string_view text);

// The installed family drawn for a font name a gauge declares; unknown
// names are left to the font matcher.
std::string_view installed_family(std::string_view declared);

class Fonts {
public:
    struct Face {
        cairo_font_face_t* face;
        double ascent;  // per unit of font size
        double height;  // ascent + descent per unit of font size
    };

    Fonts() = default;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();

    // The face for a declared name and weight (100 thin .. 900 black).
    const Face& face(std::string_view declared, int weight);

private:
    std::map<std::pair<std::string, int>, Face> faces_;
};

}  // namespace sim
