// heights: the height map out of a level as a 16-bit picture, and back in.

#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "cli/Batch.h"
#include "cli/Commands.h"
#include "cli/OutputFiles.h"
#include "level/Utf8Path.h"
#include "preview/HeightPicture.h"

namespace tellurin::cli {

namespace {

// CLI11 writes into these fields while it parses; CheckExportOutput and Export read them
// afterwards. `format` stays empty when --format is not given, and Export takes an empty one as
// PNG.
struct ExportArgs {
  std::vector<std::string> levels;
  std::string output;
  std::string format;  // "png" or "r16"; only with -o FOLDER
};

struct ImportArgs {
  std::string level;
  std::vector<std::string> levels;  // the one level, for the edit target's check
  std::string picture;
  EditTarget target;
  // The default is read from HeightImportOptions, so the value that --help shows and the one the
  // importer starts from cannot drift apart.
  int scale = HeightImportOptions{}.scale;
  bool resize = false;
};

// Returns the status of the whole run; the lambda gives one status per level. `level` is a single
// buffer that LoadLevel refills for each path, so nothing from it may be kept past one call.
int Export(const ExportArgs& args) {
  OutputFiles targets(args.levels, args.output, "export");
  // An exact comparison is enough: the option's transform has already turned a spelling such as
  // "R16" into "r16".
  const HeightFormat folderFormat = args.format == "r16" ? HeightFormat::Raw : HeightFormat::Png;
  LevelImage level;
  return ForEachFile(args.levels, "exported", [&](const std::string& path) {
    if (!LoadLevel(path, level)) return kExitFailure;
    const std::optional<OutputFile> plan = targets.planFor(path, folderFormat == HeightFormat::Raw ? ".r16" : ".png");
    if (!plan) return kExitFailure;
    // In a folder the one format holds for every level; otherwise the picture's own ending
    // decides. The dereference relies on CheckExportOutput having refused a single output that
    // ends in neither .png nor .r16.
    const HeightFormat format = targets.toFolder() ? folderFormat : *HeightFormatForPath(plan->path);
    const FileResult written = WriteHeightPicture(level, plan->path, format);
    if (!written.ok) return Fail("cannot write " + plan->shownAs + ": " + WriteFailureText(written));
    return kExitOk;
  });
}

// Replaces the heights of one level through EditLevels. The lambda returns a sentence that
// describes the change, or nullopt once it has reported the failure itself.
int Import(const ImportArgs& args) {
  const std::string& saved = args.target.pathFor(args.level);
  // Compared before anything is read or written, as saving the level over the picture would
  // destroy the source of the heights.
  if (SameFile(saved, args.picture)) return Fail("cannot save " + ShownName(saved) + ": it is the picture to import");

  HeightImportOptions options;
  options.scale = args.scale;
  options.resize = args.resize;
  // Used only to word the success message: ReadHeightPicture is given the path and the options,
  // not this value, so the PNG fallback has no say in how the file is read.
  const HeightFormat format = HeightFormatForPath(args.picture).value_or(HeightFormat::Png);
  return EditLevels({args.level}, args.target,
                    [&](LevelImage& level, const std::string&) -> std::optional<std::string> {
                      HeightSamples heights{};
                      HeightSource source;
                      const FileResult read = ReadHeightPicture(args.picture, options, heights, &source);
                      if (!read.ok) {
                        // The hint about --resize is added only for a picture of the wrong size,
                        // the one failure singled out here; other failures show their reason
                        // alone.
                        const bool wrongSize = read.kind == FileFailure::WrongSize;
                        Fail("cannot import " + ShownName(args.picture) + ": " + read.reason +
                             (wrongSize ? " --resize resamples it." : ""));
                        return std::nullopt;
                      }
                      // Reached only after a complete read, so a picture that fails leaves the
                      // level's heights as they were.
                      SetHeights(level, heights);
                      return "imported heights from " + ShownName(args.picture) + " (" +
                             DescribeHeightSource(source, format, args.scale) + ")";
                    });
}

// Checks -o against the levels once parsing is done: a picture name for one
// level, an existing folder for any number.
void CheckExportOutput(const ExportArgs& args, bool formatGiven) {
  // A folder suits one level or many, with or without --format, so it skips the checks below,
  // which concern a single picture file.
  if (IsFolder(args.output)) return;
  if (args.levels.size() > 1)
    throw CLI::ValidationError("--output", "with several levels, '" + args.output + "' must be an existing folder");
  if (!HeightFormatForPath(args.output))
    throw CLI::ValidationError("--output", "'" + args.output + "' must end in .png or .r16, or be a folder");
  // Refused even when both agree: `-o land.png --format png` is an error, because the name alone
  // sets the format of a single picture.
  if (formatGiven)
    throw CLI::ValidationError("--format", "goes with -o FOLDER; a picture's name ending sets its format");
}

CLI::App* AddExport(CLI::App& heights, const std::shared_ptr<ExportArgs>& args) {
  CLI::App* app = heights.add_subcommand(
      "export",
      "Write the height map of LEVEL as a 128 x 128 picture, one pixel a cell, as the north pole view "
      "shows it, each pixel the cell's height (0..65535, unscaled).");
  AddLevelsArgument(*app, args->levels);
  app->add_option("-o,--output", args->output,
                  "the picture to write (16-bit grey PNG for .png, raw 16-bit little-endian for .r16, any case), or "
                  "an existing folder that gets one picture per level, named after the level")
      ->required()
      ->check(kNotEmpty)
      ->check(kNotAnOption)
      ->type_name("OUT|FOLDER");
  // default_str changes only what the help shows and leaves args->format empty. That is why the
  // callback below asks for the option's count instead of looking at the string.
  CLI::Option* format = app->add_option("--format", args->format, "picture format in a folder: png or r16")
                            ->transform(CLI::IsMember({"png", "r16"}, CLI::ignore_case))
                            ->type_name("FORMAT")
                            ->default_str("png");
  // Runs after the options of `export` are parsed, since the check needs -o, the levels and
  // --format together. A ValidationError thrown there is reported as a command line error, before
  // any level is opened.
  app->callback([args, format] { CheckExportOutput(*args, format->count() > 0); });
  app->footer(
      "One level to a picture, or several levels into a folder as NAME.png (NAME.r16 with --format r16);\n"
      "a picture never replaces one of the levels:\n"
      "  tellurin-symmetry-cli heights export LEVL0001.DAT -o land.png\n"
      "  tellurin-symmetry-cli heights export LEVL*.DAT -o heights --format r16");
  return app;
}

CLI::App* AddImport(CLI::App& heights, const std::shared_ptr<ImportArgs>& args) {
  CLI::App* app = heights.add_subcommand(
      "import",
      "Replace the height map of LEVEL with the heights of a picture; the objects and every other byte "
      "stay as they are.");
  app->add_option("LEVEL", args->level, "the level file")->required()->type_name("");
  app->add_option("FILE", args->picture,
                  "the height picture: 128 x 128, a 16-bit grey PNG (or an 8-bit one, or a colour one whose "
                  "red, green and blue are equal), or .r16 raw 16-bit little-endian heights")
      ->required()
      ->check(kNotEmpty)
      ->type_name("");
  AddEditTarget(*app, args->target, args->levels);
  // The upper limit keeps the brightest 8-bit step within 16 bits: 255 x 257 = 65535, so a scale
  // of 258 would overflow a height.
  app->add_option("--scale", args->scale, "height of each step of an 8-bit picture (255 x S at most 65535)")
      ->check(CLI::Range(1, kMaxEightBitScale))
      ->type_name("S")
      ->capture_default_str();
  app->add_flag("--resize", args->resize, "resample a picture of another size to 128 x 128");
  app->footer(
      "The picture's top row is map row 127, as the north pole view shows the map. Examples:\n"
      "  tellurin-symmetry-cli heights import LEVL0001.DAT land.png --in-place\n"
      "  tellurin-symmetry-cli heights import LEVL0001.DAT land.r16 -o LEVL0002.DAT\n"
      "  tellurin-symmetry-cli heights import LEVL0001.DAT sketch.png -o LEVL0002.DAT --scale 16 --resize");
  return app;
}

}  // namespace

// The options keep references into the two argument structs, so these live on the heap and the
// returned lambda shares them. For import that lambda is the only owner left after this function
// returns, so it has to be kept until parsing and the run are over.
Subcommand AddHeightsCommand(CLI::App& program) {
  auto exportArgs = std::make_shared<ExportArgs>();
  auto importArgs = std::make_shared<ImportArgs>();
  CLI::App* app = program.add_subcommand(
      "heights", "Export the height map of levels as 16-bit pictures, or import one picture into a level.");
  // Exactly one of export and import must be named; a bare `heights` is a parse error, which
  // leaves the kExitUsage below as a fallback.
  app->require_subcommand(1);
  CLI::App* exportApp = AddExport(*app, exportArgs);
  CLI::App* importApp = AddImport(*app, importArgs);
  app->footer(
      "Export, edit in an image editor or terrain tool, import:\n"
      "  tellurin-symmetry-cli heights export LEVL0001.DAT -o land.png\n"
      "  tellurin-symmetry-cli heights import LEVL0001.DAT land.png --in-place\n"
      "See heights export --help and heights import --help.");
  return {app, [exportArgs, importArgs, exportApp, importApp] {
            if (exportApp->parsed()) return Export(*exportArgs);
            if (importApp->parsed()) return Import(*importArgs);
            return kExitUsage;
          }};
}

}  // namespace tellurin::cli
