// panelsim: load gauge modules, fly scenarios, draw gauges and panels, list
// what modules hold.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/cli/commands.h"

namespace {

constexpr const char* USAGE = R"(usage:
  panelsim run SCENARIO.toml --gauges DIR [--trace FILE] [--calls] [--png DIR [--every N]]
      Load the scenario's gauges from DIR, fly its steps and print the key
      events and sounds. --trace writes every event as JSON Lines to FILE;
      --calls adds every service and host operation to the trace; --png
      draws every gauge to DIR/<gauge>_<cycle>.png at the end of every
      N-th cycle (default every cycle).
  panelsim render --gauges DIR GAUGE... --out OUTDIR [--tokens FILE]
      Load and start the gauges, run two cycles (the first draw, then one
      more) and draw each to OUTDIR/<gauge>.png. --tokens FILE sets token values
      first: a TOML file of NAME_OR_NUMBER = value lines, as a scenario's
      [tokens].
  panelsim panel PANEL.cfg --gauges DIR --out FILE.png [--tokens FILE]
      Compose the windows of a panel configuration ([WindowNN] sections,
      size_mm=w,h, gaugeNN=module!gauge, x, y[, w[, h]]) after two cycles:
      the first window to FILE.png, window NN of the others to FILE_NN.png.
  panelsim list --gauges DIR
      For each module in DIR: gauge name, tooltip, elements, mouse areas.
  panelsim --help
      This text.

Exit status: 0 done, 1 failure while flying, 2 bad input (scenario, panel
or token file, module, bitmap, output path).
)";

struct Arguments {
    std::string command;
    std::vector<std::string> positional;
    std::optional<std::string> gauges, trace, out, tokens, png, every;
    bool calls = false;
};

std::optional<Arguments> parse(int argc, char** argv, std::string& error)
{
    Arguments arguments;
    const std::pair<const char*, std::optional<std::string>*> valued[] = {
        {"--gauges", &arguments.gauges}, {"--trace", &arguments.trace}, {"--out", &arguments.out},
        {"--tokens", &arguments.tokens}, {"--png", &arguments.png},     {"--every", &arguments.every},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::optional<std::string>& slot) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            slot = argv[++i];
            return true;
        };
        std::optional<std::string>* slot = nullptr;
        for (auto& [name, target] : valued)
            if (arg == name)
                slot = target;
        if (slot) {
            if (!value(*slot))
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
    if (!arguments->gauges) {
        std::cerr << "panelsim: --gauges DIR is required\n";
        return 2;
    }
    const Arguments& a = *arguments;
    if (a.command == "run" && a.positional.size() == 1 && !a.out && !a.tokens && (a.png || !a.every)) {
        int every = 1;
        if (a.every) {
            char* end = nullptr;
            const long n = std::strtol(a.every->c_str(), &end, 10);
            if (a.every->empty() || *end != '\0' || n < 1 || n > 1000000) {
                std::cerr << "panelsim: --every needs a whole number of cycles from 1\n";
                return 2;
            }
            every = int(n);
        }
        return sim::run_command({.scenario = a.positional[0],
                                 .gauges_dir = *a.gauges,
                                 .trace = a.trace,
                                 .calls = a.calls,
                                 .png_dir = a.png,
                                 .png_every = every});
    }
    if (a.command == "render" && !a.positional.empty() && a.out && !a.png && !a.every && !a.trace && !a.calls)
        return sim::render_command({.gauges_dir = *a.gauges,
                                    .gauges = a.positional,
                                    .out_dir = *a.out,
                                    .tokens = a.tokens});
    if (a.command == "panel" && a.positional.size() == 1 && a.out && !a.png && !a.every && !a.trace && !a.calls)
        return sim::panel_command({.config = a.positional[0],
                                   .gauges_dir = *a.gauges,
                                   .out = *a.out,
                                   .tokens = a.tokens});
    if (a.command == "list" && a.positional.empty() && !a.out && !a.tokens && !a.png && !a.every)
        return sim::list_command(*arguments->gauges);
    std::cerr << "panelsim: unknown command line\n" << USAGE;
    return 2;
}
