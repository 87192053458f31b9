// What the radio heads show for their token values, shared by the host
// tests and the Windows-runtime test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>

namespace radio_cases {

struct FrequencyCase {
    const char* gauge;
    std::uint32_t line;      // the frequency line's own token (16, 23, 24 or 27)
    std::uint32_t extended;  // token 18 of the ADF panel; unused by the others
    const char* text;
};

inline std::ostream& operator<<(std::ostream& out, const FrequencyCase& c)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s with 0x%x and token 18 0x%x", c.gauge, (unsigned)c.line,
                  (unsigned)c.extended);
    return out << text;
}

inline const FrequencyCase frequency_cases[] = {
    {"nav1_panel", 0x1095, 0, "110.95"},
    {"nav1_panel", 0x0800, 0, "108.00"},
    {"nav1_panel", 0x1795, 0, "117.95"},
    {"nav1_panel", 0x0000, 0, "100.00"},
    {"nav1_panel", 0x9999, 0, "199.99"},
    // Bits above the four digits are dropped.
    {"nav1_panel", 0x11095, 0, "110.95"},
    {"nav1_panel", 0xFFFF0800, 0, "108.00"},
    // A nibble above 9 prints as two digits: 110.105 narrowed lies a little
    // above 110.105, so it shows 110.11.
    {"nav1_panel", 0x10A5, 0, "110.11"},
    // 110.125 is a single-precision number: the half rounds away from zero.
    {"nav1_panel", 0x10C5, 0, "110.13"},
    // The longest text, 11515.1515, narrows to 11515.1513671875.
    {"nav1_panel", 0xFFFF, 0, "11515.15"},
    {"nav2_panel", 0x1340, 0, "113.40"},
    {"nav2_panel", 0x0805, 0, "108.05"},
    {"com1_panel", 0x1800, 0, "118.00"},
    {"com1_panel", 0x2172, 0, "121.72"},
    {"com1_panel", 0x3697, 0, "136.97"},

    {"adf_panel", 0x345, 0x000, "345.0"},
    {"adf_panel", 0x234, 0x105, "1234.5"},
    {"adf_panel", 0x190, 0x009, "190.9"},
    {"adf_panel", 0x000, 0x000, "0.0"},
    {"adf_panel", 0x999, 0x909, "9999.9"},
    // Bits 7..4 of token 18 and everything above bit 11 of either token are
    // ignored.
    {"adf_panel", 0x345, 0x0F5, "345.5"},
    {"adf_panel", 0x1345, 0x1105, "1345.5"},
    // A tens nibble of 10 makes the text 00100.0.
    {"adf_panel", 0x0A0, 0x000, "100.0"},
    // 15151515.15 narrows to a whole number.
    {"adf_panel", 0xFFF, 0xF0F, "15151515.0"},
    // 2151515.15 narrows to 2151515.25 exactly; the half rounds away from
    // zero.
    {"adf_panel", 0xFFF, 0x20F, "2151515.3"},
};

}  // namespace radio_cases
