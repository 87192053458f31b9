// The panelsim commands, callable from tests.
#pragma once

#include <filesystem>
#include <iostream>
#include <optional>

namespace sim {

struct RunOptions {
    std::filesystem::path scenario;
    std::filesystem::path gauges_dir;
    std::optional<std::filesystem::path> trace;
    bool calls = false;
};

// Exit status: 0 done, 1 failure while flying, 2 bad input.
int run_command(const RunOptions& options, std::ostream& out = std::cout, std::ostream& err = std::cerr);
int list_command(const std::filesystem::path& gauges_dir, std::ostream& out = std::cout,
                 std::ostream& err = std::cerr);

}  // namespace sim
