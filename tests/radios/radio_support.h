// The radio heads on our host: which token feeds each frequency line, and
// the line's latest text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/support.h"

namespace radio_test {

inline const char* const radio_gauges[] = {"nav1_panel", "nav2_panel", "com1_panel", "adf_panel"};

inline std::uint32_t line_token(std::string_view gauge)
{
    if (gauge == "nav1_panel")
        return 24;
    if (gauge == "nav2_panel")
        return 27;
    if (gauge == "com1_panel")
        return 23;
    return 16;
}

constexpr std::uint32_t ADF_EXTENDED = 18;
constexpr int FREQUENCY_LINE = 1;  // drawing order: the faceplate, then the text

inline const sim::ElementState& frequency_line(const sim::Gauge& gauge)
{
    return gauge.tree.elements().at(FREQUENCY_LINE);
}

}  // namespace radio_test
