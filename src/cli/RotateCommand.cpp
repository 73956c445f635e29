// rotate: turns a level's map a quarter turn clockwise, once or more.

#include <memory>

#include "adjust/Rotate.h"
#include "cli/Batch.h"
#include "cli/Commands.h"

namespace tellurin::cli {

namespace {

// Filled by the command-line parser and read only when the command runs. The two flags are
// negative as the user types them; Rotate turns them into the positive options.
struct RotateArgs {
  std::vector<std::string> levels;
  EditTarget target;
  int turns = 1;
  bool noLand = false;
  bool noObjects = false;
};

int Rotate(const RotateArgs& args) {
  RotateOptions options;
  options.land = !args.noLand;
  options.objects = !args.noObjects;
  return EditLevels(args.levels, args.target, [&](LevelImage& level, const std::string&) -> std::optional<std::string> {
    // Turns build on each other, so the copy has to be taken inside the loop: one made before it
    // would hand every turn the same starting land. Two turns report 180 degrees, three 270.
    for (int turn = 0; turn < args.turns; ++turn) {
      // Every turn reads the land from the image as it was before that turn.
      const LevelImage before = level;
      RotateLevel(level, before, options);
    }
    return "rotated " + std::to_string(90 * args.turns) + " degrees clockwise";
  });
}

}  // namespace

Subcommand AddRotateCommand(CLI::App& program) {
  // The parser keeps references into these arguments and fills them after this function has
  // returned. The returned action shares ownership, which keeps them alive until then.
  auto args = std::make_shared<RotateArgs>();
  CLI::App* app = program.add_subcommand("rotate", "Turn the map of LEVEL a quarter turn clockwise, land and objects.");
  AddLevelsArgument(*app, args->levels);
  AddEditTarget(*app, args->target, args->levels);
  // Four quarter turns would bring the map back to where it began, so 3 is the most accepted.
  app->add_option("--turns", args->turns, "quarter turns")
      ->check(kNotEmpty)
      ->check(CLI::Range(1, 3))
      ->capture_default_str();
  app->add_flag("--no-land", args->noLand, "leave the land as it is");
  app->add_flag("--no-objects", args->noObjects, "leave the objects as they are");
  app->footer(
      "One level to a new file, or several levels each rewritten in place:\n"
      "  tellurin-symmetry-cli rotate LEVL0001.DAT -o LEVL0002.DAT\n"
      "  tellurin-symmetry-cli rotate LEVL*.DAT --in-place --turns 2");
  return {app, [args] { return Rotate(*args); }};
}

}  // namespace tellurin::cli
