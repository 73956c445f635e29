// mirror: the Mirror command on a level file.

#include <iostream>
#include <memory>

#include "cli/Commands.h"
#include "symmetry/Mirror.h"
#include "symmetry/Transforms.h"

namespace tellurin::cli {

namespace {

struct MirrorArgs {
  std::string level;
  EditTarget target;
  std::string mode;
  std::string owners = "RYGB";
  bool noLand = false;
  bool noObjects = false;
};

int Mirror(const MirrorArgs& args) {
  std::optional<LevelImage> level = LoadLevel(args.level);
  if (!level) return kExitFailure;

  MirrorOptions options;
  options.mode = *ParseMode(args.mode);
  options.owners = *ParseOwners(args.owners);
  options.land = !args.noLand;
  options.objects = !args.noObjects;
  const MirrorResult result = MirrorLevel(*level, options);
  if (!result.ok) return Fail("cannot mirror " + args.level + ": " + result.error);

  if (!SaveLevel(args.target.pathFor(args.level), *level)) return kExitFailure;
  std::cout << "mirrored " << ModeName(options.mode) << ": ";
  if (options.objects)
    std::cout << result.kept << " objects kept, " << result.written << " written\n";
  else
    std::cout << "objects left as they were\n";
  return kExitOk;
}

}  // namespace

Subcommand AddMirrorCommand(CLI::App& program) {
  auto args = std::make_shared<MirrorArgs>();
  CLI::App* app = program.add_subcommand(
      "mirror",
      "Make LEVEL symmetrical: mirror the land of the source sector over the rest of the map and replicate its "
      "objects into the other sectors with new owners.");
  app->add_option("LEVEL", args->level, "the level file")->required();
  AddEditTarget(*app, args->target);
  AddModeOption(*app, args->mode,
                "symmetry mode: 0 vertical, 1 horizontal, 2 both (axes), 3 backslash, 4 slash, 5 diagonals (both)")
      ->required();
  AddOwnersOption(*app, args->owners);
  app->add_flag("--no-land", args->noLand, "leave the land as it is");
  app->add_flag("--no-objects", args->noObjects, "leave the objects as they are");
  return {app, [args] { return Mirror(*args); }};
}

}  // namespace tellurin::cli
