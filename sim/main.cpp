// panelsim: load gauge modules, fly scenarios, list what modules hold.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "sim/commands.h"

namespace {

// The exit statuses listed here are the ones main and the commands return; every command line
// problem gives 2.
constexpr const char* USAGE = R"(usage:
  panelsim run SCENARIO.toml --gauges DIR [--trace FILE] [--calls]
      Load the scenario's gauges from DIR, fly its steps and print the key
      events and sounds. --trace writes every event as JSON Lines to FILE;
      --calls adds every service and host operation to the trace.
  panelsim list --gauges DIR
      For each module in DIR: gauge name, tooltip, elements, mouse areas.
  panelsim --help
      This text.

Exit status: 0 done, 1 failure while flying, 2 bad input (scenario or module).
)";

struct Arguments {
    std::string command;
    std::vector<std::string> positional;
    std::optional<std::string> gauges, trace;
    bool calls = false;
};

// Walks argv once. An option that takes a value consumes the next word, the first other word
// becomes the command, and the rest are positional, so "list --gauges d" and "--gauges d list"
// parse alike. On failure, error says why and nullopt is returned.
std::optional<Arguments> parse(int argc, char** argv, std::string& error)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::optional<std::string>& slot) {
            // With "--trace" as the last word, this fails with "--trace needs a value".
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Advancing i here keeps the value from being read as the command or a positional.
            slot = argv[++i];
            return true;
        };
        if (arg == "--gauges") {
            if (!value(arguments.gauges))
                return std::nullopt;
        } else if (arg == "--trace") {
            if (!value(arguments.trace))
                return std::nullopt;
        } else if (arg == "--calls") {
            arguments.calls = true;
        } else if (arg.starts_with("--")) {
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (arguments.command.empty()) {
            arguments.command = arg;
        } else {
            arguments.positional.push_back(arg);
        }
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv)
{
    // Help is recognised only as the first word. No arguments at all prints the usage and exits 2,
    // while --help exits 0.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::cout << USAGE;
        return argc < 2 ? 2 : 0;
    }
    std::string error;
    std::optional<Arguments> arguments = parse(argc, argv, error);
    if (!arguments) {
        std::cerr << "panelsim: " << error << "\n" << USAGE;
        return 2;
    }
    // Both commands need --gauges, so it is checked before the command is chosen.
    if (!arguments->gauges) {
        std::cerr << "panelsim: --gauges DIR is required\n";
        return 2;
    }
    // run takes exactly one positional and list none; any other shape falls through to the unknown
    // command line message.
    if (arguments->command == "run" && arguments->positional.size() == 1)
        return sim::run_command({.scenario = arguments->positional[0],
                                 .gauges_dir = *arguments->gauges,
                                 .trace = arguments->trace,
                                 .calls = arguments->calls});
    if (arguments->command == "list" && arguments->positional.empty())
        return sim::list_command(*arguments->gauges);
    std::cerr << "panelsim: unknown command line\n" << USAGE;
    return 2;
}
