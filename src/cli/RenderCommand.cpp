// render: writes the north or south pole view of a level as the window paints it.

#include <algorithm>
#include <cctype>
#include <memory>

#include "cli/Commands.h"
#include "preview/Raster.h"
#include "preview/RasterFile.h"
#include "preview/Views.h"

namespace tellurin::cli {

namespace {

struct RenderArgs {
  std::string level;
  std::string output;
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

int Render(const RenderArgs& args) {
  const std::optional<LevelImage> level = LoadLevel(args.level);
  if (!level) return kExitFailure;

  ViewOptions options;
  options.lines = !args.noLines;
  options.objects = !args.noObjects;
  options.highlight = !args.noHighlight;
  options.southView = true;

  Raster north;
  Raster south;
  RefreshViews(*level, *ParseMode(args.mode), options, north, south);

  const Raster& picture = args.view == "south" ? south : north;
  const FileResult written = WriteRasterImage(picture, args.output, *FormatForPath(args.output));
  if (!written.ok) return Fail("cannot write " + args.output + ": " + written.reason);
  return kExitOk;
}

}  // namespace

Subcommand AddRenderCommand(CLI::App& program) {
  auto args = std::make_shared<RenderArgs>();
  CLI::App* app = program.add_subcommand(
      "render", "Write a view of LEVEL as a picture, pixel for pixel as the window shows it (384 x 384).");
  app->add_option("LEVEL", args->level, "the level file")->required();

  const CLI::Validator isPicturePath(
      [](std::string& path) { return FormatForPath(path) ? std::string() : "'" + path + "' must end in .bmp or .png"; },
      "*.bmp|*.png", "picture");
  app->add_option("-o,--output", args->output, "the picture to write: BMP for .bmp, PNG for .png (any case)")
      ->required()
      ->check(isPicturePath)
      ->type_name("OUT");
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

  return {app, [args] { return Render(*args); }};
}

}  // namespace tellurin::cli
