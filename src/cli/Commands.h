#pragma once

#include "cli/CliSupport.h"

namespace tellurin::cli {

// Each subcommand registers its options on the program and hands back what it runs.
Subcommand AddRenderCommand(CLI::App& program);
Subcommand AddInfoCommand(CLI::App& program);
Subcommand AddMirrorCommand(CLI::App& program);
Subcommand AddTurnCommand(CLI::App& program);
Subcommand AddRotateCommand(CLI::App& program);
Subcommand AddMoveCommand(CLI::App& program);
Subcommand AddCheckCommand(CLI::App& program);
Subcommand AddHeightsCommand(CLI::App& program);
Subcommand AddBalanceCommand(CLI::App& program);
Subcommand AddReportCommand(CLI::App& program);
Subcommand AddSampleCommand(CLI::App& program);

}  // namespace tellurin::cli
