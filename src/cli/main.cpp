// tellurin-symmetry-cli: renders, inspects, checks and edits Tellurin level
// files without the window, with the same operations as the window's commands.

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Interrupt.h"

#ifndef TELLURIN_VERSION
#define TELLURIN_VERSION "unknown"
#endif

namespace {

using namespace tellurin::cli;

// The status of a run once its output is out: a report that did not reach
// stdout in full (a full disk, a closed pipe) is a failure, and an
// interrupted run ends with 128 + the signal, as shells expect.
int Finish(int status) {
  FlushReports();
  if (const std::optional<std::string> why = OutputFailure()) {
    Fail("cannot write the output" + (why->empty() ? std::string() : ": " + *why));
    status = WorseStatus(status, kExitFailure);
  }
  if (const int signal = InterruptingSignal()) return 128 + signal;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  HandleSignals();

  CLI::App program("Renders, inspects, checks and edits Tellurin level files (LEVL*.DAT).", "tellurin-symmetry-cli");
  program.set_version_flag("--version", TELLURIN_VERSION);
  program.require_subcommand(1);
  program.footer(
      "Every subcommand but heights import and sample takes several levels (edits with --in-place); each level is "
      "handled on\n"
      "its own and an error names its level. Edits write through a safe save: a target is either left as it was or "
      "fully\n"
      "written.\n"
      "Exit status, the worst over all levels: 0 success, 1 error (bad level file, refused edit, failed write,\n"
      "output that could not be written), 2 wrong usage, 3 check found a level not symmetrical (balance: not\n"
      "balanced); 130 or 143 after Ctrl+C or SIGTERM, which let the level at hand finish and start no other.");

  const std::vector<Subcommand> subcommands{
      AddRenderCommand(program), AddInfoCommand(program),    AddMirrorCommand(program), AddTurnCommand(program),
      AddRotateCommand(program), AddMoveCommand(program),    AddCheckCommand(program),  AddBalanceCommand(program),
      AddReportCommand(program), AddHeightsCommand(program), AddSampleCommand(program),
  };

  // A first word that names no command gets a suggestion, not CLI11's "A subcommand is required".
  if (argc > 1 && argv[1][0] != '-') {
    std::vector<std::string> names;
    for (const Subcommand& subcommand : subcommands) names.push_back(subcommand.app->get_name());
    if (std::find(names.begin(), names.end(), argv[1]) == names.end()) {
      const std::optional<std::string> closest = ClosestWord(argv[1], names);
      Fail("unknown command '" + std::string(argv[1]) + "'; " +
           (closest ? "did you mean '" + *closest + "'?" : "the commands are " + JoinedWords(names)));
      return kExitUsage;
    }
  }

  try {
    program.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version end the program successfully, once they are out in
    // full; every other parse error is wrong usage.
    const int status = program.exit(e);
    return status == 0 ? Finish(kExitOk) : kExitUsage;
  }

  try {
    for (const Subcommand& subcommand : subcommands)
      if (subcommand.app->parsed()) return Finish(subcommand.run());
  } catch (const std::exception& e) {
    return Finish(Fail(e.what()));
  }
  return kExitUsage;  // not reached: one subcommand is required
}
