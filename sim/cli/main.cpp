// panelsim: load gauge modules, fly scenarios, draw gauges and panels, list
// what modules hold. The commands are rows of the command table.
#include <string>
#include <vector>

#include "sim/cli/command_line.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return sim::panelsim_main(arguments);
}
