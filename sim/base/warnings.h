// A module that misbehaves in a way the host contains is named on stderr.
#pragma once

#include <iostream>
#include <string>

namespace sim {

inline void warn(const std::string& problem)
{
    std::cerr << "panelsim: " << problem << "\n";
}

}  // namespace sim
