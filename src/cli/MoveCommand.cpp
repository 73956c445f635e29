// move: shifts a level's map, land and objects, with wrap-around.

#include <iostream>
#include <map>
#include <memory>

#include "adjust/Move.h"
#include "cli/Commands.h"

namespace tellurin::cli {

namespace {

const std::map<std::string, MoveDirection> kDirections{{"up", MoveDirection::Up},
                                                       {"down", MoveDirection::Down},
                                                       {"left", MoveDirection::Left},
                                                       {"right", MoveDirection::Right}};

struct MoveArgs {
  std::string level;
  EditTarget target;
  std::string direction;
  int step = 16;
};

int Move(const MoveArgs& args) {
  std::optional<LevelImage> level = LoadLevel(args.level);
  if (!level) return kExitFailure;

  MoveLevel(*level, kDirections.at(args.direction), args.step);

  if (!SaveLevel(args.target.pathFor(args.level), *level)) return kExitFailure;
  std::cout << "moved " << args.direction << " by " << args.step << (args.step == 1 ? " cell\n" : " cells\n");
  return kExitOk;
}

}  // namespace

Subcommand AddMoveCommand(CLI::App& program) {
  auto args = std::make_shared<MoveArgs>();
  CLI::App* app = program.add_subcommand(
      "move", "Shift the map of LEVEL, land and objects together; what leaves at one edge comes back at the other.");
  app->add_option("LEVEL", args->level, "the level file")->required();
  AddEditTarget(*app, args->target);
  app->add_option("--dir", args->direction, "direction, as seen in the north pole view")
      ->required()
      ->transform(CLI::IsMember({"up", "down", "left", "right"}, CLI::ignore_case))
      ->type_name("DIR");
  app->add_option("--step", args->step, "step in cells")
      ->check(CLI::IsMember({1, 2, 4, 8, 16, 32, 64}))
      ->capture_default_str();
  return {app, [args] { return Move(*args); }};
}

}  // namespace tellurin::cli
