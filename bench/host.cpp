// The host's speed and memory with every built module in one scenario,
// each figure beside what it is measured against, from one run:
//
//     build/linux/bench/bench_host [--gauges DIR] [--panelsim FILE]
//
// - instructions per cycle (callgrind, the difference of two flight lengths
//   so start-up drops out), the modules' own share and the host's beside it
//   (the modules' own code is what runs in the .gau files; what they call,
//   host operations, Windows stand-ins and C library alike, is the host's);
// - resident size after 10,800 cycles against after 100, with and without
//   a trace;
// - trace bytes per cycle, and cycles per second with and without a trace;
// - start-up: load, read and decode every module, then start them.
// The scenario moves airspeed, altitude, heading, pitch and bank every
// second of flight and checks an element at the end of every step.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sim/base/cycle.h"
#include "sim/cli/commands.h"
#include "sim/host/host.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path gauges_dir, panelsim, scratch;

std::vector<std::string> module_names()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(gauges_dir))
        if (entry.path().extension() == ".gau")
            names.push_back(entry.path().stem().string());
    std::ranges::sort(names);
    return names;
}

// A flight of `cycles` cycles in steps of one second, the tokens moving.
fs::path scenario(const std::vector<std::string>& names, int cycles)
{
    const fs::path file = scratch / ("flight_" + std::to_string(cycles) + ".toml");
    std::ofstream out(file);
    out << "gauges = [";
    for (std::size_t i = 0; i < names.size(); ++i)
        out << (i ? ", \"" : "\"") << names[i] << "\"";
    out << "]\n[tokens]\nAIRSPEED = 140\nPANEL_LIGHTS = 0\n";
    for (int done = 0, second = 0; done < cycles; ++second) {
        const int step = std::min(sim::CYCLES_PER_SECOND, cycles - done);
        done += step;
        out << "[[step]]\ncycles = " << step << "\ntokens = { AIRSPEED = " << 140 + (second % 120)
            << ", ALT_FROM_BAROMETRIC_PRESSURE = " << 300 * second % 12000
            << ", PLANE_HEADING_DEGREES_MAGNETIC = " << (second * 3) % 360
            << ", ATTITUDE_INDICATOR_PITCH_DEGREES = " << std::sin(second / 10.0) * 5
            << ", ATTITUDE_INDICATOR_BANK_DEGREES = " << std::sin(second / 7.0) * 20 << " }\n"
            << "expect.elements = [{ gauge = \"" << names.front() << "\", index = 0 }]\n";
    }
    return file;
}

struct Child {
    double seconds;
    double cpu_seconds;  // user and system: what a busy machine's waiting leaves out
    long max_resident_kb;
    int status;
};

// Runs a program to its end; its time and its largest resident size.
Child run(const std::vector<std::string>& argv, const fs::path& output = "/dev/null")
{
    std::fflush(stdout);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen(output.c_str(), "w", stdout);
        std::freopen(output.c_str(), "a", stderr);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto in_seconds = [](const timeval& time) { return double(time.tv_sec) + time.tv_usec / 1e6; };
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            in_seconds(usage.ru_utime) + in_seconds(usage.ru_stime), usage.ru_maxrss,
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::vector<std::string> fly(const fs::path& file, std::optional<fs::path> trace = std::nullopt)
{
    std::vector<std::string> argv{panelsim.string(), "run", file.string(), "--gauges", gauges_dir.string()};
    if (trace) {
        argv.push_back("--trace");
        argv.push_back(trace->string());
    }
    return argv;
}

// Instructions from a callgrind profile: by object file (each cost line
// belongs to the object of its function, except the inclusive cost that
// follows a calls= line), and the inclusive cost of the calls to one
// function.
struct Profile {
    std::map<std::string, double> by_object;
    double reading_scenario = 0;  // sim::read_scenario and all it calls
};

Profile read_profile(const fs::path& file)
{
    Profile profile;
    std::map<std::string, std::string> objects, functions;  // "(n)" -> name
    std::string object, callee;
    bool after_call = false;
    std::ifstream in(file);
    // "(n) name" names n; "(n)" alone refers to it.
    auto named = [](std::map<std::string, std::string>& names, std::string spec) {
        if (spec.starts_with("(")) {
            const std::size_t close = spec.find(')');
            const std::string id = spec.substr(0, close + 1);
            if (spec.size() > close + 2)
                names[id] = spec.substr(close + 2);
            spec = names[id];
        }
        return spec;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("ob=")) {
            object = named(objects, line.substr(3));
        } else if (line.starts_with("cob=")) {
            named(objects, line.substr(4));
        } else if (line.starts_with("fn=")) {
            named(functions, line.substr(3));
        } else if (line.starts_with("cfn=")) {
            callee = named(functions, line.substr(4));
        } else if (line.starts_with("calls=")) {
            after_call = true;
        } else if (!line.empty() && (std::isdigit((unsigned char)line[0]) || line[0] == '+' || line[0] == '-' || line[0] == '*')) {
            const std::size_t space = line.find(' ');
            if (space == std::string::npos)
                continue;
            const double count = std::strtod(line.c_str() + space + 1, nullptr);
            if (after_call) {
                after_call = false;
                if (callee.starts_with("sim::read_scenario("))
                    profile.reading_scenario += count;
                continue;
            }
            profile.by_object[object] += count;
        }
    }
    return profile;
}

// Instructions per cycle, split by who runs them. The modules' own code is
// what runs in the .gau files themselves; whatever they call (the PANELS
// operations, the Windows stand-ins, the C library) counts as the host's.
struct CycleCost {
    double total = 0, modules = 0;
    double host_program = 0, stand_ins = 0, runtime = 0, scenario_reader = 0;
    double reading_scenario = 0;  // of the host's: reading the longer scenario file
};

std::optional<CycleCost> instructions_per_cycle(const std::vector<std::string>& names)
{
    if (run({"valgrind", "--version"}).status != 0)
        return std::nullopt;
    const int lengths[2] = {100, 300};
    Profile profiles[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path out = scratch / ("callgrind_" + std::to_string(lengths[i]) + ".out");
        std::vector<std::string> argv{"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.string()};
        for (const std::string& arg : fly(scenario(names, lengths[i])))
            argv.push_back(arg);
        run(argv);
        profiles[i] = read_profile(out);
    }
    CycleCost cost;
    const double cycles = lengths[1] - lengths[0];
    for (const auto& [object, count] : profiles[1].by_object) {
        const double per_cycle = (count - profiles[0].by_object[object]) / cycles;
        const std::string file = fs::path(object).filename().string();
        cost.total += per_cycle;
        if (file.ends_with(".gau"))
            cost.modules += per_cycle;
        else if (file == "panelsim")
            cost.host_program += per_cycle;
        else if (file.starts_with("libgauge_platform"))
            cost.stand_ins += per_cycle;
        else if (file.starts_with("libtomlplusplus"))
            cost.scenario_reader += per_cycle;
        else
            cost.runtime += per_cycle;
    }
    cost.reading_scenario = (profiles[1].reading_scenario - profiles[0].reading_scenario) / cycles;
    return cost;
}

double startup_seconds(const std::vector<std::string>& names)
{
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        sim::Host host({.gauges_dir = gauges_dir});
        for (const std::string& name : names)
            host.load(name);
        host.start();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void row(const char* goal, const std::string& what, const std::string& value, const std::string& target, bool met)
{
    std::printf("%-4s %-58s %16s  %-14s %s\n", goal, what.c_str(), value.c_str(), target.c_str(), met ? "met" : "NOT MET");
}

std::string number(double value, int decimals = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

fs::path beside_program(const fs::path& relative)
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? relative : program.parent_path().parent_path() / relative;
}

}  // namespace

int main(int argc, char** argv)
{
    gauges_dir = beside_program("gauges");
    panelsim = beside_program("sim/panelsim");
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--gauges")
            gauges_dir = argv[i + 1];
        else if (option == "--panelsim")
            panelsim = argv[i + 1];
    }
    scratch = fs::temp_directory_path() / ("bench_host_" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::vector<std::string> names = module_names();
    std::printf("%zu modules from %s\n\n", names.size(), gauges_dir.c_str());

    const double startup = startup_seconds(names);
    row("5", "start-up: load, read, decode and start every module", number(startup * 1000, 1) + " ms",
        "< 250 ms", startup < 0.25);

    if (const std::optional<CycleCost> cost = instructions_per_cycle(names)) {
        const double host = cost->total - cost->modules;
        row("1", "instructions per cycle, whole panel with checks, no trace", number(cost->total), "<= 100000",
            cost->total <= 100000);
        row("", "  of which the modules' own code", number(cost->modules), "", true);
        row("", "  the host's (everything else) ÷ the modules'", number(host / cost->modules, 2), "<= 2",
            host <= 2 * cost->modules);
        std::printf("       the host's: panelsim %s, Windows stand-ins %s, C/C++ runtime %s, TOML reader %s;\n"
                    "       of it reading the scenario file, which grows with the flight: %s\n",
                    number(cost->host_program).c_str(), number(cost->stand_ins).c_str(), number(cost->runtime).c_str(),
                    number(cost->scenario_reader).c_str(), number(cost->reading_scenario).c_str());
    } else {
        std::printf("(no valgrind: instructions per cycle not measured)\n");
    }

    const fs::path trace = scratch / "trace.jsonl";
    for (const bool traced : {false, true}) {
        const Child shorter = run(fly(scenario(names, 100), traced ? std::optional(trace) : std::nullopt));
        const Child longer = run(fly(scenario(names, 10800), traced ? std::optional(trace) : std::nullopt));
        const double ratio = double(longer.max_resident_kb) / shorter.max_resident_kb;
        row("2", std::string("resident size after 10800 cycles ÷ after 100") + (traced ? ", --trace" : ""),
            number(ratio, 3) + " (" + number(longer.max_resident_kb / 1024.0, 1) + " MB)", "<= 1.10", ratio <= 1.10);
    }

    // Processor time in rounds of the four runs side by side, each round
    // giving its own rates; the median round's, so that neither start-up
    // nor a busy machine swamps the difference.
    const int lengths[2] = {180, 10980}, rounds = 7;
    const double cycles = lengths[1] - lengths[0];
    const fs::path files[2] = {scenario(names, lengths[0]), scenario(names, lengths[1])};
    std::vector<double> plain_rates, ratios;
    std::uintmax_t bytes[2] = {};
    for (int round = 0; round < rounds; ++round) {
        double seconds[2][2] = {};
        for (int i = 0; i < 2; ++i)
            for (int traced = 0; traced < 2; ++traced) {
                seconds[traced][i] = run(fly(files[i], traced ? std::optional(trace) : std::nullopt)).cpu_seconds;
                if (traced)
                    bytes[i] = fs::file_size(trace);
            }
        plain_rates.push_back(cycles / (seconds[0][1] - seconds[0][0]));
        ratios.push_back((seconds[0][1] - seconds[0][0]) / (seconds[1][1] - seconds[1][0]));
    }
    const auto median = [](std::vector<double> values) {
        std::ranges::sort(values);
        return values[values.size() / 2];
    };
    const double plain_rate = median(plain_rates), ratio = median(ratios);
    row("3", "cycles per second without a trace", number(plain_rate), "", true);
    row("3", "cycles per second with --trace ÷ without", number(ratio, 2), ">= 0.5", ratio >= 0.5);
    row("3", "trace bytes per cycle (the tokens move every second)", number((bytes[1] - bytes[0]) / cycles), "",
        true);
    std::printf("\nrender (goal 4): build/linux/bench/bench_render --benchmark_filter=window\n");

    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return 0;
}
