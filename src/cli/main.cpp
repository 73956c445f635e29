// tellurin-symmetry-cli: renders, inspects, checks and edits Tellurin level
// files without the window, with the same operations as the window's commands.

#include <exception>
#include <iostream>
#include <vector>

#include "cli/Commands.h"

#ifndef TELLURIN_VERSION
#define TELLURIN_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  using namespace tellurin::cli;

  CLI::App program("Renders, inspects, checks and edits Tellurin level files (LEVL*.DAT).", "tellurin-symmetry-cli");
  program.set_version_flag("--version", TELLURIN_VERSION);
  program.require_subcommand(1);
  program.footer(
      "Every subcommand takes several levels (edits with --in-place); each level is handled on its own and an\n"
      "error names its level. Edits write through a safe save: a target is either left as it was or fully written.\n"
      "Exit status, the worst over all levels: 0 success, 1 error (bad level file, refused edit, failed write),\n"
      "2 wrong usage, 3 check found a level not symmetrical (balance: not balanced).");

  const std::vector<Subcommand> subcommands{
      AddRenderCommand(program), AddInfoCommand(program), AddMirrorCommand(program), AddTurnCommand(program),
      AddRotateCommand(program), AddMoveCommand(program), AddCheckCommand(program), AddBalanceCommand(program),
  };

  try {
    program.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version end the program successfully; every other parse error is wrong usage.
    const int status = program.exit(e);
    return status == 0 ? kExitOk : kExitUsage;
  }

  try {
    for (const Subcommand& subcommand : subcommands)
      if (subcommand.app->parsed()) return subcommand.run();
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  return kExitUsage;  // not reached: one subcommand is required
}
