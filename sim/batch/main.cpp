// panelbatch: flies many scenarios in one process, each into a trace of its
// own, with the host core alone (no renderer). Built for Linux and Windows,
// so the same scenarios can be flown on the shipped Windows modules under a
// real Windows loader and their traces set beside the Linux ones.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "sim/host/host.h"
#include "sim/record/trace.h"
#include "sim/flight/scenario.h"

namespace {

constexpr const char* USAGE = R"(usage:
  panelbatch --gauges DIR --traces OUTDIR SCENARIO.toml...
      Fly each scenario on the modules in DIR, writing every event but the
      calls to OUTDIR/<scenario name>.jsonl (as panelsim run --trace).
Exit status: 0 every scenario flown with its checks met, 1 a check unmet
or a failure while flying, 2 bad input.
)";

// 0 flown and checked, 1 an unmet check or a failure, 2 bad input.
int fly(const std::filesystem::path& file, const std::filesystem::path& gauges, const std::filesystem::path& traces)
{
    try {
        const sim::Scenario scenario = sim::read_scenario(file);
        const std::filesystem::path trace_file = traces / (file.stem().string() + ".jsonl");
        std::ofstream trace(trace_file, std::ios::binary);
        if (!trace) {
            std::cerr << "panelbatch: " << trace_file.string() << ": cannot write the trace\n";
            return 2;
        }
        sim::Host host({.gauges_dir = gauges, .sound_library = scenario.sound_library, .systems = scenario.systems});
        sim::prepare_scenario(scenario, host);
        sim::TraceWriter writer(host, trace, /*calls=*/false);
        const std::vector<std::string> failures =
            sim::fly_scenario(scenario, host, [&] { writer.write_next_cycle_in_full(); });
        for (const std::string& failure : failures)
            std::cerr << "panelbatch: " << failure << "\n";
        return failures.empty() ? 0 : 1;
    } catch (const sim::InputError& error) {  // the scenario, a module or a file they name
        std::cerr << "panelbatch: " << error.what() << "\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "panelbatch: " << file.string() << ": " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::filesystem::path gauges, traces;
    std::vector<std::filesystem::path> scenarios;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--gauges" || arg == "--traces") && i + 1 < argc)
            (arg == "--gauges" ? gauges : traces) = argv[++i];
        else if (arg.starts_with("--")) {
            std::cerr << (arg == "--help" ? "" : "panelbatch: unknown option " + arg + "\n") << USAGE;
            return arg == "--help" ? 0 : 2;
        } else
            scenarios.emplace_back(arg);
    }
    if (gauges.empty() || traces.empty() || scenarios.empty()) {
        std::cerr << USAGE;
        return 2;
    }
    int status = 0;
    for (const auto& scenario : scenarios)
        status = std::max(status, fly(scenario, gauges, traces));
    return status;
}
