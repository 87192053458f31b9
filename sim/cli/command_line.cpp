/*
 * Reads and describes the panelsim command line from the command table. panelsim_main picks a
 * command by its first argument and answers help requests before any other check. read then turns
 * the remaining arguments into an Invocation of operands, valued options and flags, and refuses
 * bad ones with a BadCommandLine message and exit status 2. The command runs under run_guarded,
 * which turns what it throws into a message and an exit status. Usage and help texts are built
 * from the same Command and Option rows the reader checks against, so they list exactly the
 * options it accepts.
 */
#include "sim/cli/command_line.h"

#include <algorithm>

#include "sim/base/input_error.h"

#ifndef PANEL_GAUGES_DIR
// Compiled in unless the build defines it; as given here it is a relative path, so it is looked up
// from the working directory.
#define PANEL_GAUGES_DIR "gauges"
#endif

namespace sim {

namespace {

// Shared by the overview and every command's help, so both print the same exit codes.
constexpr std::string_view EXIT_STATUS =
    "Exit status: 0 done, 1 failure while flying (an unmet check), 2 bad input.\n";

// Linear search by exact name; nullptr when none matches, which panelsim_main reports with a
// did_you_mean suggestion.
const Command* find_command(std::string_view name)
{
    for (const Command& command : command_table())
        if (command.name == name)
            return &command;
    return nullptr;
}

std::vector<std::string> command_names()
{
    std::vector<std::string> names;
    for (const Command& command : command_table())
        names.emplace_back(command.name);
    return names;
}

// "usage: panelsim run SCENARIO.toml [--gauges DIR] ...", wrapped before
// 80 columns with the options lined up under the first.
std::string usage(const Command& command)
{
    std::string head = "usage: panelsim " + std::string(command.name);
    if (!command.operands.empty())
        head += " " + std::string(command.operands);
    std::string text = head, line = head;
    for (const Option& option : command.options) {
        std::string word = std::string(option.name) + (option.value.empty() ? "" : " " + std::string(option.value));
        // Optional options appear in brackets, e.g. [--trace FILE]; required ones bare, e.g.
        // --panel FILE.
        word = option.required ? word : "[" + word + "]";
        // text collects the result, while line only tracks the width of the current line. A word
        // wraps when it would pass column 79, but not when the line holds only the indent, so a
        // word too long for any line stays there instead of leaving an indent-only line.
        // Continuation lines are indented by the head's length: with head "usage: panelsim fly
        // FLIGHT.csv" (30 characters), each wrapped option starts at column 31.
        if (line.size() + 1 + word.size() > 79 && line.size() > head.size()) {
            text += "\n" + std::string(head.size(), ' ');
            line = std::string(head.size(), ' ');
        }
        text += " " + word;
        line += " " + word;
    }
    return text;
}

// "panelsim run SCENARIO.toml [OPTIONS]", for error messages.
std::string short_usage(const Command& command)
{
    std::string text = "panelsim " + std::string(command.name);
    if (!command.operands.empty())
        text += " " + std::string(command.operands);
    for (const Option& option : command.options)
        if (option.required)
            text += " " + std::string(option.name) + " " + std::string(option.value);
    return text + " [OPTIONS]";
}

const Option* find_option(const Command& command, std::string_view name)
{
    for (const Option& option : command.options)
        if (option.name == name)
            return &option;
    return nullptr;
}

// Thrown only inside read and caught in panelsim_main, which prints problem as is; it already
// holds the full message with the command prefix.
struct BadCommandLine {
    std::string problem;
};

Invocation read(const Command& command, std::span<const std::string> arguments)
{
    Invocation invocation;
    invocation.command = &command;
    const std::string prefix = "panelsim " + std::string(command.name) + ": ";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Anything not starting with "-" is an operand, and so is a lone "-".
        if (!argument.starts_with("-") || argument == "-") {
            invocation.operands.push_back(argument);
            continue;
        }
        const Option* option = find_option(command, argument);
        if (!option) {
            std::vector<std::string> names;
            for (const Option& known : command.options)
                names.emplace_back(known.name);
            throw BadCommandLine{prefix + "unknown option " + argument + did_you_mean(argument, names)};
        }
        // An option with no value name is a flag; giving it twice just inserts into the set again.
        if (option->value.empty()) {
            invocation.flags.insert(argument);
            continue;
        }
        if (i + 1 >= arguments.size())
            throw BadCommandLine{prefix + argument + " needs a value (" + argument + " " + std::string(option->value) +
                                 ")"};
        if (invocation.values.contains(argument))
            throw BadCommandLine{prefix + argument + " is given twice"};
        // The next argument is taken as the value whatever it looks like, so "--trace -x" stores
        // "-x" for --trace; ++i keeps it from being read again as an option.
        invocation.values[argument] = arguments[++i];
    }
    // Required options are checked only after every argument is read, so they may come in any
    // order relative to operands.
    for (const Option& option : command.options)
        if (option.required && !invocation.values.contains(option.name))
            throw BadCommandLine{prefix + std::string(option.name) + " " + std::string(option.value) + " is required (" +
                                 std::string(option.help) + ")"};
    const int count = int(invocation.operands.size());
    if (count < command.min_operands)
        throw BadCommandLine{prefix + "missing " + std::string(command.operands) + " (usage: " + short_usage(command) +
                             ")"};
    // max_operands -1 allows any number. With a maximum of 1 and operands a.csv b.csv, the message
    // names b.csv, the first one past the limit.
    if (command.max_operands >= 0 && count > command.max_operands)
        throw BadCommandLine{prefix + "unexpected " + invocation.operands[std::size_t(command.max_operands)] +
                             " (usage: " + short_usage(command) + ")"};
    return invocation;
}

bool is_help(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

}  // namespace

// Returns a copy of the stored value, or nullopt when the option was not given; flags go only into
// flags, so they always give nullopt here.
std::optional<std::string> Invocation::value(std::string_view option) const
{
    if (auto found = values.find(option); found != values.end())
        return found->second;
    return std::nullopt;
}

std::filesystem::path Invocation::gauges_dir() const
{
    if (std::optional<std::string> given = value("--gauges"))
        return *given;
    return default_gauges_dir();
}

std::filesystem::path default_gauges_dir()
{
    // Tries the compiled-in folder first. Otherwise it follows the Linux /proc/self/exe link;
    // where that cannot be read, error is set and the compiled-in path is returned. For
    // /usr/local/bin/panelsim, the installed folder is /usr/local/share/panelsim/gauges.
    std::error_code error;
    if (std::filesystem::is_directory(PANEL_GAUGES_DIR, error))
        return PANEL_GAUGES_DIR;
    // An installed panelsim: <prefix>/bin/panelsim, <prefix>/share/panelsim/gauges.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path installed = program.parent_path().parent_path() / "share/panelsim/gauges";
    if (!error && std::filesystem::is_directory(installed, error))
        return installed;
    return PANEL_GAUGES_DIR;
}

void print_overview(std::ostream& out)
{
    out << "usage: panelsim COMMAND [OPTIONS]   (panelsim COMMAND --help for one command)\n\ncommands:\n";
    // Names are padded to the longest name plus two spaces, so all summaries start in one column.
    std::size_t width = 0;
    for (const Command& command : command_table())
        width = std::max(width, command.name.size());
    for (const Command& command : command_table())
        out << "  " << command.name << std::string(width - command.name.size() + 2, ' ') << command.summary << "\n";
    out << "\nGauges are read from --gauges DIR, by default " << default_gauges_dir().string() << ".\n" << EXIT_STATUS;
}

void print_help(const Command& command, std::ostream& out)
{
    out << usage(command) << "\n\n" << command.help;
    if (!command.help.empty() && !command.help.ends_with('\n'))
        out << "\n";
    if (!command.options.empty()) {
        out << "\noptions:\n";
        std::size_t width = 0;
        for (const Option& option : command.options)
            width = std::max(width, option.name.size() + 1 + option.value.size());
        for (const Option& option : command.options) {
            const std::string left = std::string(option.name) + (option.value.empty() ? "" : " ") +
                                     std::string(option.value);
            out << "  " << left << std::string(width - left.size() + 2, ' ') << option.help << "\n";
        }
    }
    out << "\n" << EXIT_STATUS;
}

int panelsim_main(std::span<const std::string> arguments, std::ostream& out, std::ostream& err)
{
    // With no arguments the overview counts as an error: it goes to err with exit status 2, while
    // an asked-for overview goes to out with 0.
    if (arguments.empty()) {
        print_overview(err);
        return 2;
    }
    const std::string& name = arguments[0];
    // "help CMD" prints that command's help. "help", "--help" or "-h" alone, or "--help" followed
    // by anything, prints the overview.
    if (is_help(name) || name == "help") {
        if (arguments.size() > 1 && name == "help") {
            const Command* command = find_command(arguments[1]);
            if (!command) {
                err << "panelsim help: unknown command " << arguments[1] << did_you_mean(arguments[1], command_names())
                    << "\n";
                return 2;
            }
            print_help(*command, out);
            return 0;
        }
        print_overview(out);
        return 0;
    }
    const Command* command = find_command(name);
    if (!command) {
        err << "panelsim: unknown command " << name << did_you_mean(name, command_names())
            << " (panelsim help lists the commands)\n";
        return 2;
    }
    const std::span<const std::string> rest = arguments.subspan(1);
    // A help request anywhere after the command wins over every other check, so "panelsim fly
    // --bogus --help" prints fly's help with exit status 0 instead of refusing --bogus.
    if (std::ranges::any_of(rest, is_help)) {
        print_help(*command, out);
        return 0;
    }
    Invocation invocation;
    try {
        invocation = read(*command, rest);
    } catch (const BadCommandLine& bad) {
        err << bad.problem << "\n";
        return 2;
    }
    // Only the command's own work is guarded; command-line problems have already been reported
    // through BadCommandLine above.
    return run_guarded([&] { return command->run(invocation, out, err); }, err);
}

int run_guarded(const std::function<int()>& command, std::ostream& err)
{
    // Exceptions not derived from std::exception are not caught here and travel on to the caller.
    try {
        return command();
    } catch (const InputError& error) {
        err << "panelsim: " << error.what() << "\n";
        return 2;
    } catch (const std::exception& error) {
        // Not the input's fault (a full disk, no memory): still a message.
        err << "panelsim: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace sim
