// render: writes the north or south pole view of each level as the window paints it.

#include <memory>

#include "cli/Batch.h"
#include "cli/Commands.h"
#include "cli/OutputFiles.h"
#include "level/Utf8Path.h"
#include "preview/Raster.h"
#include "preview/RasterFile.h"
#include "preview/ViewScale.h"
#include "preview/Views.h"

namespace tellurin::cli {

namespace {

// Holds the options of one render call as the parser stores them. The negative flags are turned
// into positive view options in Render.
struct RenderArgs {
  std::vector<std::string> levels;
  std::string output;
  std::string format;  // "png" or "bmp"; only with -o FOLDER
  std::string view = "north";
  // Not checked by the parser when --mode is absent, so it has to be a text that ParseMode reads.
  std::string mode = "2";
  bool noLines = false;
  bool noObjects = false;
  bool noHighlight = false;
  int cellPixels = kStandardCellPixels;
};

// The name's ending alone decides, in either case. CheckOutput uses the empty result to refuse a
// name, and Render uses the value to choose the format.
std::optional<ImageFormat> FormatForPath(const std::string& path) {
  if (EndsWithNoCase(path, ".bmp")) return ImageFormat::Bmp;
  if (EndsWithNoCase(path, ".png")) return ImageFormat::Png;
  return std::nullopt;
}

// Loads, plans, paints and writes one level after another, and a failure returns a status for that
// level alone.
int Render(const RenderArgs& args) {
  ViewOptions options;
  options.lines = !args.noLines;
  options.objects = !args.noObjects;
  options.highlight = !args.noHighlight;
  // Set whatever --view says, because the picture to write is chosen from the two rasters only
  // after both have been refreshed.
  options.southView = true;
  const int mode = *ParseMode(args.mode);

  // Pictures go to -o itself for one level, or to FOLDER/NAME.png (.bmp) for each level.
  OutputFiles targets(args.levels, args.output, "render");
  // Without --format the text is empty, which selects PNG just as "png" does.
  const bool bmp = args.format == "bmp";
  const ImageFormat folderFormat = bmp ? ImageFormat::Bmp : ImageFormat::Png;
  // The level and both rasters are made once and reused for each level of the run.
  LevelImage level;
  Raster north = ViewRaster(args.cellPixels);
  Raster south = ViewRaster(args.cellPixels);
  return ForEachFile(args.levels, "rendered", [&](const std::string& path) {
    // Loading comes before planFor, so a level that cannot be read does not take an output name.
    // LoadLevel and planFor print their own errors, which is why both failures return a bare
    // status.
    if (!LoadLevel(path, level)) return kExitFailure;
    const std::optional<OutputFile> plan = targets.planFor(path, bmp ? ".bmp" : ".png");
    if (!plan) return kExitFailure;
    // In a folder --format decides. Otherwise CheckOutput has already refused a name without a
    // known ending, so the optional holds a value.
    const ImageFormat format = targets.toFolder() ? folderFormat : *FormatForPath(plan->path);

    RefreshViews(level, mode, options, north, south);
    const Raster& picture = args.view == "south" ? south : north;
    const FileResult written = WriteRasterImage(picture, plan->path, format);
    if (!written.ok) return Fail("cannot write " + plan->shownAs + ": " + written.reason);
    return kExitOk;
  });
}

// Checks -o against the levels once parsing is done: a picture name for one
// level, an existing folder for any number.
void CheckOutput(const RenderArgs& args, bool formatGiven) {
  // A folder suits one level or many, with or without --format, so the tests below concern a
  // single picture name.
  if (IsFolder(args.output)) return;
  if (args.levels.size() > 1)
    throw CLI::ValidationError("--output", "with several levels, '" + args.output + "' must be an existing folder");
  if (!FormatForPath(args.output))
    throw CLI::ValidationError("--output", "'" + args.output + "' must end in .bmp or .png, or be a folder");
  // Refused even if the format matches the ending, so that a picture name has one source for its
  // format.
  if (formatGiven)
    throw CLI::ValidationError("--format", "goes with -o FOLDER; a picture's name ending sets its format");
}

}  // namespace

Subcommand AddRenderCommand(CLI::App& program) {
  // Shared by the parse callback and the returned run function; the parser itself holds only
  // references to the fields.
  auto args = std::make_shared<RenderArgs>();
  CLI::App* app = program.add_subcommand(
      "render",
      "Write a view of LEVEL as a picture, pixel for pixel as the window shows it (384 x 384, or 128 times "
      "--cell-pixels).");
  AddLevelsArgument(*app, args->levels);
  app->add_option("-o,--output", args->output,
                  "the picture to write (BMP for .bmp, PNG for .png, any case), or an existing folder that gets "
                  "one picture per level, named after the level")
      ->required()
      ->check(kNotEmpty)
      ->check(kNotAnOption)
      ->type_name("OUT|FOLDER");
  // default_str changes only the help, so args->format stays empty unless the option is typed. The
  // pointer is kept so that the callback can ask whether it was.
  CLI::Option* format = app->add_option("--format", args->format, "picture format in a folder: png or bmp")
                            ->transform(CLI::IsMember({"png", "bmp"}, CLI::ignore_case))
                            ->type_name("FORMAT")
                            ->default_str("png");
  // The transform stores the listed spelling, "SOUTH" becoming "south", so Render can compare the
  // text exactly.
  app->add_option("--view", args->view, "which view: north or south")
      ->transform(CLI::IsMember({"north", "south"}, CLI::ignore_case))
      ->type_name("VIEW")
      ->capture_default_str();
  AddModeOption(
      *app, args->mode,
      "symmetry mode for the lines and the highlight: 0 vertical, 1 horizontal, 2 both (axes), 3 backslash, 4 slash, "
      "5 diagonals (both)")
      ->capture_default_str();
  // The limits also bound the size of the rasters: at 16 pixels a cell the picture is 16 x 128 =
  // 2048 pixels wide and high.
  app->add_option("--cell-pixels", args->cellPixels,
                  "pixels a map cell takes, 1 to 16: the picture is 128 times as wide and high (the window's zoom)")
      ->check(CLI::Range(kMinCellPixels, kMaxCellPixels))
      ->type_name("K")
      ->capture_default_str();
  app->add_flag("--no-lines", args->noLines, "leave out the symmetry lines");
  app->add_flag("--no-objects", args->noObjects, "leave out the object marks");
  app->add_flag("--no-highlight", args->noHighlight, "do not lighten the source sector");
  // Runs after the options have been read, because the test needs the output, the number of levels
  // and --format together. An error thrown here is reported as a wrong argument, before a level is
  // opened.
  app->callback([args, format] { CheckOutput(*args, format->count() > 0); });
  app->footer(
      "One level to a picture, or several levels into a folder as NAME.png (NAME.bmp with --format bmp);\n"
      "a picture never replaces one of the levels:\n"
      "  tellurin-symmetry-cli render LEVL0001.DAT -o north.png\n"
      "  tellurin-symmetry-cli render LEVL*.DAT -o pictures --view south --format bmp");

  return {app, [args] { return Render(*args); }};
}

}  // namespace tellurin::cli
