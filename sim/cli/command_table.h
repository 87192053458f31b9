// The rows of the command table, one per command; each command's file
// defines its row.
#pragma once

#include "sim/cli/command_line.h"

namespace sim {

Command run_command_row();
Command render_command_row();
Command panel_command_row();
Command serve_command_row();
Command list_command_row();
Command tokens_command_row();
Command keys_command_row();
Command fly_command_row();
Command lint_command_row();

}  // namespace sim
