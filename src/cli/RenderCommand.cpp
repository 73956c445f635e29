// render: writes the north or south pole view of each level as the window paints it.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include "cli/Batch.h"
#include "cli/Commands.h"
#include "preview/Raster.h"
#include "preview/RasterFile.h"
#include "preview/Views.h"

namespace tellurin::cli {

namespace {

namespace fs = std::filesystem;

struct RenderArgs {
  std::vector<std::string> levels;
  std::string output;
  std::string format;  // "png" or "bmp"; only with -o FOLDER
  std::string view = "north";
  std::string mode = "2";
  bool noLines = false;
  bool noObjects = false;
  bool noHighlight = false;
};

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

std::optional<ImageFormat> FormatForPath(const std::string& path) {
  if (EndsWithNoCase(path, ".bmp")) return ImageFormat::Bmp;
  if (EndsWithNoCase(path, ".png")) return ImageFormat::Png;
  return std::nullopt;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// Where each level's picture goes, and in which format.
struct PicturePlan {
  std::string path;
  ImageFormat format = ImageFormat::Png;
  std::string shownAs;  // the picture in messages: in a folder, with the level it is of
};

// Pictures go to -o itself for one level, or to FOLDER/NAME.png (.bmp) for
// each level, NAME being the level's file name without its extension.
class PictureTargets {
 public:
  explicit PictureTargets(const RenderArgs& args) : args_(args), folder_(IsFolder(args.output)) {
    for (const std::string& level : args.levels) levels_.push_back(fs::absolute(level).lexically_normal());
  }

  // The picture for `level`, or nothing (after saying why) when writing it
  // would replace one of the levels or a picture written earlier in this run.
  std::optional<PicturePlan> planFor(const std::string& level) {
    PicturePlan plan;
    if (folder_) {
      const bool bmp = args_.format == "bmp";
      plan.path = (fs::path(args_.output) / fs::path(level).filename().replace_extension(bmp ? ".bmp" : ".png"))
                      .string();
      plan.format = bmp ? ImageFormat::Bmp : ImageFormat::Png;
      plan.shownAs = ShownName(plan.path) + " for " + ShownName(level);
    } else {
      plan.path = args_.output;
      plan.format = *FormatForPath(args_.output);
      plan.shownAs = ShownName(plan.path);
    }

    const fs::path absolute = fs::absolute(plan.path).lexically_normal();
    if (std::find(levels_.begin(), levels_.end(), absolute) != levels_.end() || SameFileAsALevel(plan.path)) {
      Fail("cannot write " + plan.shownAs + ": it is one of the levels to render");
      return std::nullopt;
    }
    if (!written_.insert(absolute).second) {
      Fail("cannot write " + plan.shownAs + ": the picture of an earlier level has this name");
      return std::nullopt;
    }
    return plan;
  }

 private:
  // Catches a level reached through a link or another spelling of its folder.
  bool SameFileAsALevel(const fs::path& picture) const {
    std::error_code error;
    if (!fs::exists(picture, error)) return false;
    return std::any_of(args_.levels.begin(), args_.levels.end(), [&](const std::string& level) {
      std::error_code ignored;
      return fs::equivalent(picture, level, ignored);
    });
  }

  const RenderArgs& args_;
  const bool folder_;
  std::vector<fs::path> levels_;
  std::set<fs::path> written_;
};

int Render(const RenderArgs& args) {
  ViewOptions options;
  options.lines = !args.noLines;
  options.objects = !args.noObjects;
  options.highlight = !args.noHighlight;
  options.southView = true;
  const int mode = *ParseMode(args.mode);

  PictureTargets targets(args);
  LevelImage level;
  Raster north;
  Raster south;
  return ForEachLevel(args.levels, [&](const std::string& path) {
    if (!LoadLevel(path, level)) return kExitFailure;
    const std::optional<PicturePlan> plan = targets.planFor(path);
    if (!plan) return kExitFailure;

    RefreshViews(level, mode, options, north, south);
    const Raster& picture = args.view == "south" ? south : north;
    const FileResult written = WriteRasterImage(picture, plan->path, plan->format);
    if (!written.ok) return Fail("cannot write " + plan->shownAs + ": " + written.reason);
    return kExitOk;
  });
}

// Checks -o against the levels once parsing is done: a picture name for one
// level, an existing folder for any number.
void CheckOutput(const RenderArgs& args, bool formatGiven) {
  if (IsFolder(args.output)) return;
  if (args.levels.size() > 1)
    throw CLI::ValidationError("--output", "with several levels, '" + args.output + "' must be an existing folder");
  if (!FormatForPath(args.output))
    throw CLI::ValidationError("--output", "'" + args.output + "' must end in .bmp or .png, or be a folder");
  if (formatGiven)
    throw CLI::ValidationError("--format", "goes with -o FOLDER; a picture's name ending sets its format");
}

}  // namespace

Subcommand AddRenderCommand(CLI::App& program) {
  auto args = std::make_shared<RenderArgs>();
  CLI::App* app = program.add_subcommand(
      "render", "Write a view of LEVEL as a picture, pixel for pixel as the window shows it (384 x 384).");
  AddLevelsArgument(*app, args->levels);
  app->add_option("-o,--output", args->output,
                  "the picture to write (BMP for .bmp, PNG for .png, any case), or an existing folder that gets "
                  "one picture per level, named after the level")
      ->required()
      ->check(kNotEmpty)
      ->type_name("OUT|FOLDER");
  CLI::Option* format = app->add_option("--format", args->format, "picture format in a folder: png or bmp")
                            ->transform(CLI::IsMember({"png", "bmp"}, CLI::ignore_case))
                            ->type_name("FORMAT")
                            ->default_str("png");
  app->add_option("--view", args->view, "which view: north or south")
      ->transform(CLI::IsMember({"north", "south"}, CLI::ignore_case))
      ->type_name("VIEW")
      ->capture_default_str();
  AddModeOption(
      *app, args->mode,
      "symmetry mode for the lines and the highlight: 0 vertical, 1 horizontal, 2 both (axes), 3 backslash, 4 slash, "
      "5 diagonals (both)")
      ->capture_default_str();
  app->add_flag("--no-lines", args->noLines, "leave out the symmetry lines");
  app->add_flag("--no-objects", args->noObjects, "leave out the object marks");
  app->add_flag("--no-highlight", args->noHighlight, "do not lighten the source sector");
  app->callback([args, format] { CheckOutput(*args, format->count() > 0); });
  app->footer(
      "One level to a picture, or several levels into a folder as NAME.png (NAME.bmp with --format bmp);\n"
      "a picture never replaces one of the levels:\n"
      "  tellurin-symmetry-cli render LEVL0001.DAT -o north.png\n"
      "  tellurin-symmetry-cli render LEVL*.DAT -o pictures --view south --format bmp");

  return {app, [args] { return Render(*args); }};
}

}  // namespace tellurin::cli
