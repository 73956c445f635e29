// move: shifts a level's map, land and objects, with wrap-around.

#include <map>
#include <memory>

#include "adjust/Move.h"
#include "cli/Batch.h"
#include "cli/Commands.h"

namespace tellurin::cli {

namespace {

// The keys have to match the words that --dir accepts in AddMoveCommand: a word accepted there but
// absent here would make at() throw.
const std::map<std::string, MoveDirection> kDirections{{"up", MoveDirection::Up},
                                                       {"down", MoveDirection::Down},
                                                       {"left", MoveDirection::Left},
                                                       {"right", MoveDirection::Right}};

struct MoveArgs {
  std::vector<std::string> levels;
  EditTarget target;
  std::string direction;
  // A default is not run through the option's checks, so it has to be one of the steps listed for
  // --step.
  int step = 16;
};

// Shifts each level by the same direction and step. The callback has no failing case of its own,
// so it returns a report each time.
int Move(const MoveArgs& args) {
  const MoveDirection direction = kDirections.at(args.direction);
  return EditLevels(args.levels, args.target, [&](LevelImage& level, const std::string&) -> std::optional<std::string> {
    MoveLevel(level, direction, args.step);
    return "moved " + args.direction + " by " + std::to_string(args.step) + (args.step == 1 ? " cell" : " cells");
  });
}

}  // namespace

// The arguments are shared with the returned run function, which keeps them alive while the parser
// writes into them.
Subcommand AddMoveCommand(CLI::App& program) {
  auto args = std::make_shared<MoveArgs>();
  CLI::App* app = program.add_subcommand(
      "move", "Shift the map of LEVEL, land and objects together; what leaves at one edge comes back at the other.");
  AddLevelsArgument(*app, args->levels);
  AddEditTarget(*app, args->target, args->levels);
  // The transform replaces the typed word by the listed spelling: "LEFT" is stored as "left",
  // which is what the lookup in kDirections needs.
  app->add_option("--dir", args->direction, "direction, as seen in the north pole view")
      ->required()
      ->transform(CLI::IsMember({"up", "down", "left", "right"}, CLI::ignore_case))
      ->type_name("DIR");
  app->add_option("--step", args->step, "step in cells")
      ->check(kNotEmpty)
      ->check(CLI::IsMember({1, 2, 4, 8, 16, 32, 64}))
      ->capture_default_str();
  app->footer(
      "One level to a new file, or several levels each rewritten in place:\n"
      "  tellurin-symmetry-cli move LEVL0001.DAT -o moved.DAT --dir left\n"
      "  tellurin-symmetry-cli move LEVL*.DAT --in-place --dir up --step 8");
  return {app, [args] { return Move(*args); }};
}

}  // namespace tellurin::cli
