// mirror and turn: the Mirror and Turn commands on level files.

#include <memory>

#include "cli/Batch.h"
#include "cli/Commands.h"
#include "symmetry/Mirror.h"
#include "symmetry/Transforms.h"

namespace tellurin::cli {

namespace {

// Filled by the parser and read once it is done. The mode, the owner letters and the region stay
// as text here; MakeSymmetrical turns them into options.
struct SymmetryArgs {
  std::vector<std::string> levels;
  EditTarget target;
  std::string mode;
  // Used as it stands when --owners is not given, so it has to be a text ParseOwners can read.
  std::string owners = "RYGB";
  bool noLand = false;
  bool noObjects = false;
  std::string region;
};

int MakeSymmetrical(const SymmetryArgs& args, SymmetryFamily family) {
  MirrorOptions options;
  // Dereferenced without a test: --mode is required, and its validator and that of --owners have
  // already run the same parsers over these texts.
  options.mode = *ParseMode(args.mode);
  options.owners = *ParseOwners(args.owners);
  options.land = !args.noLand;
  options.objects = !args.noObjects;
  options.family = family;
  // An empty text means no --region was given; options.region then keeps its initial value, and
  // the message below names no region.
  if (!args.region.empty()) options.region = ParseRegion(args.region);
  const std::string verb = FamilyName(family);  // "mirror" or "turn"

  // The same options serve each level. The lambda changes the level in memory and returns the line
  // that describes the edit, or nothing once it has said why there is none.
  return EditLevels(
      args.levels, args.target, [&](LevelImage& level, const std::string& path) -> std::optional<std::string> {
        const MirrorResult result = MirrorLevel(level, options);
        if (!result.ok) {
          Fail("cannot " + verb + " " + ShownName(path) + ": " + result.error);
          return std::nullopt;
        }
        // The counts are given only when objects were worked on; with --no-objects a fixed phrase
        // takes their place.
        const std::string what = options.objects ? Counted(result.kept, "object kept", "objects kept") + ", " +
                                                       std::to_string(result.written) + " written"
                                                 : "objects left as they were";
        const std::string where = options.region ? " in " + RegionText(*options.region) + " and their images" : "";
        // Both verbs take a plain "ed": "mirrored", "turned".
        return verb + "ed " + ModeName(options.mode) + where + ": " + what;
      });
}

Subcommand AddSymmetryCommand(CLI::App& program, SymmetryFamily family, const std::string& description,
                              const std::string& examples) {
  // Parsing happens after this function has returned, and the options hold references to these
  // fields. The shared pointer in the returned run function keeps them alive, so the Subcommand
  // must be kept until the command has run.
  auto args = std::make_shared<SymmetryArgs>();
  CLI::App* app = program.add_subcommand(FamilyName(family), description);
  AddLevelsArgument(*app, args->levels);
  AddEditTarget(*app, args->target, args->levels);
  // AddModeOption leaves it to the caller whether the option is required; MakeSymmetrical depends
  // on it being so here.
  AddModeOption(*app, args->mode,
                "symmetry mode: 0 vertical, 1 horizontal, 2 both (axes), 3 backslash, 4 slash, 5 diagonals (both)")
      ->required();
  AddOwnersOption(*app, args->owners);
  app->add_flag("--no-land", args->noLand, "leave the land as it is");
  app->add_flag("--no-objects", args->noObjects, "leave the objects as they are");
  AddRegionOption(*app, args->region,
                  "work in a region only: rows R0..R1 and columns C0..C1 (0..127, row 0 at the bottom of the north "
                  "view; a last row or column past 127 goes on across the map's edge: 120,0,131,10 is rows 120-127 "
                  "and 0-3) and their images under the mode; cells and objects elsewhere stay as they are");
  app->footer(examples);
  return {app, [args, family] { return MakeSymmetrical(*args, family); }};
}

}  // namespace

// Shares its options and its code with AddTurnCommand; the two differ in the family passed on and
// in their help texts.
Subcommand AddMirrorCommand(CLI::App& program) {
  return AddSymmetryCommand(
      program, SymmetryFamily::Mirror,
      "Make LEVEL symmetrical: mirror the land of the source sector over the rest of the map and replicate its "
      "objects into the other sectors with new owners.",
      "One level to a new file, or several levels each rewritten in place:\n"
      "  tellurin-symmetry-cli mirror LEVL0001.DAT -o LEVL0002.DAT --mode both\n"
      "  tellurin-symmetry-cli mirror LEVL*.DAT --in-place --mode 0 --owners RYGB\n"
      "Only the bottom-left base and its copies, the rest of the map left alone:\n"
      "  tellurin-symmetry-cli mirror LEVL0001.DAT -o LEVL0002.DAT --mode both --region 0,0,30,30");
}

Subcommand AddTurnCommand(CLI::App& program) {
  return AddSymmetryCommand(
      program, SymmetryFamily::Turn,
      "Make LEVEL symmetrical by turning: copy the land of the source sector onto the rest of the map turned "
      "about the centre (a half turn in modes 0, 1, 3, 4; quarter turns in modes 2 and 5) and replicate its "
      "objects the same way with new owners.",
      "One level to a new file, or several levels each rewritten in place:\n"
      "  tellurin-symmetry-cli turn LEVL0001.DAT -o LEVL0002.DAT --mode both\n"
      "  tellurin-symmetry-cli turn LEVL*.DAT --in-place --mode 3 --owners RYGB\n"
      "Only the bottom-left base and its copies, the rest of the map left alone:\n"
      "  tellurin-symmetry-cli turn LEVL0001.DAT -o LEVL0002.DAT --mode both --region 0,0,30,30");
}

}  // namespace tellurin::cli
