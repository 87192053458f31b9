/*
 * Builds the command table once, on the first call, and hands out a span over it that stays valid
 * for the rest of the program.
 */
#include "sim/cli/command_table.h"

namespace sim {

std::span<const Command> command_table()
{
    static const std::vector<Command> table = {
        run_command_row(),
        fly_command_row(),
        render_command_row(),
        panel_command_row(),
        lint_command_row(),
        serve_command_row(),
        list_command_row(),
        tokens_command_row(),
        keys_command_row(),
    };
    return table;
}

}  // namespace sim
