// rotate: turns a level's map a quarter turn clockwise, once or more.

#include <iostream>
#include <memory>

#include "adjust/Rotate.h"
#include "cli/Commands.h"

namespace tellurin::cli {

namespace {

struct RotateArgs {
  std::string level;
  EditTarget target;
  int turns = 1;
  bool noLand = false;
  bool noObjects = false;
};

int Rotate(const RotateArgs& args) {
  std::optional<LevelImage> level = LoadLevel(args.level);
  if (!level) return kExitFailure;

  RotateOptions options;
  options.land = !args.noLand;
  options.objects = !args.noObjects;
  for (int turn = 0; turn < args.turns; ++turn) {
    // Every turn reads the land from the image as it was before that turn.
    const LevelImage before = *level;
    RotateLevel(*level, before, options);
  }

  if (!SaveLevel(args.target.pathFor(args.level), *level)) return kExitFailure;
  std::cout << "rotated " << 90 * args.turns << " degrees clockwise\n";
  return kExitOk;
}

}  // namespace

Subcommand AddRotateCommand(CLI::App& program) {
  auto args = std::make_shared<RotateArgs>();
  CLI::App* app = program.add_subcommand("rotate", "Turn the map of LEVEL a quarter turn clockwise, land and objects.");
  app->add_option("LEVEL", args->level, "the level file")->required();
  AddEditTarget(*app, args->target);
  app->add_option("--turns", args->turns, "quarter turns")->check(CLI::Range(1, 3))->capture_default_str();
  app->add_flag("--no-land", args->noLand, "leave the land as it is");
  app->add_flag("--no-objects", args->noObjects, "leave the objects as they are");
  return {app, [args] { return Rotate(*args); }};
}

}  // namespace tellurin::cli
