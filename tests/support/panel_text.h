// Panel file text made up for the tests.
#pragma once

#include <string>

#include "sim/render/panel_ini.h"

namespace test {

// Titles and sections of `count` windows, each 10 pixels square.
inline std::string numbered_windows(int count)
{
    std::string titles = "[Window Titles]\n", sections;
    for (int n = 0; n < count; ++n) {
        titles += sim::numbered_name("Window", n) + "=W" + std::to_string(n) + "\n";
        sections += "[" + sim::numbered_name("Window", n) + "]\nsize_mm=10\n";
    }
    return titles + sections;
}

}  // namespace test
