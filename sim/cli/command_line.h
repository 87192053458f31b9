// The panelsim command line: a table of commands, each with its summary,
// help, options and function, and one reader for all of them.
#pragma once

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/base/nearest_name.h"

namespace sim {

struct Option {
    std::string_view name;   // "--gauges"
    std::string_view value;  // "DIR"; empty for a flag
    std::string_view help;   // one line
    bool required = false;
};

struct Command;

// One command line after reading: the command, its operands and options.
class Invocation {
public:
    const Command* command = nullptr;
    std::vector<std::string> operands;
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> flags;

    std::optional<std::string> value(std::string_view option) const;
    bool flag(std::string_view option) const { return flags.contains(option); }
    // --gauges, or the gauges folder of the build that made this panelsim.
    std::filesystem::path gauges_dir() const;
};

struct Command {
    std::string_view name = {};
    std::string_view summary = {};   // one line for the command list
    std::string_view operands = {};  // "SCENARIO.toml", "GAUGE...", "" for none
    int min_operands = 0;
    int max_operands = 0;  // -1: any number
    std::vector<Option> options = {};
    std::string_view help = {};  // what it does, after the usage line
    int (*run)(const Invocation&, std::ostream& out, std::ostream& err) = nullptr;
};

// The gauges folder of the build that made this panelsim or, once that is
// gone, the one installed beside it.
std::filesystem::path default_gauges_dir();

// Options several commands share.
inline constexpr Option GAUGES_OPTION{"--gauges", "DIR", "the folder of .gau modules (default: this build's gauges)"};
inline constexpr Option TOKENS_OPTION{"--tokens", "FILE", "token values first: TOML NAME_OR_NUMBER = value lines"};
inline constexpr Option JSON_OPTION{"--json", "", "print JSON for scripts instead of text"};

// Every command, in the order the overview lists them.
std::span<const Command> command_table();

// Reads the arguments after the program name and runs the command.
// Exit status: 0 done, 1 failure while flying, 2 bad input.
int panelsim_main(std::span<const std::string> arguments, std::ostream& out = std::cout,
                  std::ostream& err = std::cerr);

// Runs a command as panelsim_main does: its exit status, or what it throws
// as "panelsim: message" on err with exit status 2 for bad input
// (InputError) and 1 for anything else.
int run_guarded(const std::function<int()>& command, std::ostream& err = std::cerr);

void print_overview(std::ostream& out);
void print_help(const Command& command, std::ostream& out);

}  // namespace sim
