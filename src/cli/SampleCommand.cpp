// sample: writes the program's own sample level, a level to try the tool on.

#include <iostream>
#include <limits>
#include <memory>

#include "cli/Commands.h"
#include "level/SampleLevel.h"

namespace tellurin::cli {

namespace {

// The seed set here is also the one shown as the default in the help text.
struct SampleArgs {
  std::string output;
  std::uint32_t seed = kSampleSeed;
};

int Sample(const SampleArgs& args) {
  // The whole level is made in memory before the output is touched, and it depends on nothing but
  // the seed.
  const LevelImage level = MakeSampleLevel(args.seed);
  // A file the program makes takes its folder entry: a link there is replaced, never written through.
  const FileResult written = ReplaceFolderEntry(args.output, level.bytes());
  // A failed write ends the command here, so the success line below is printed only for a file
  // that was written.
  if (!written.ok) return Fail("cannot save " + ShownName(args.output) + ": " + WriteFailureText(written));
  int objects = 0;
  // The count is taken from the finished level, by walking every slot and skipping the empty ones.
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (!level.slot(slot).isEmpty()) ++objects;
  std::cout << "wrote the sample level (seed " << args.seed << ", " << Counted(objects, "object", "objects") << ") to "
            << ShownName(args.output) << '\n';
  return kExitOk;
}

}  // namespace

Subcommand AddSampleCommand(CLI::App& program) {
  // Shared with the returned action, because the options write into it during parsing, after this
  // function has ended.
  auto args = std::make_shared<SampleArgs>();
  CLI::App* app = program.add_subcommand(
      "sample",
      "Write a sample level to try the tool on: hills, water and the four players' bases, not yet symmetrical.");
  app->add_option("-o,--output", args->output, "the level file to write")
      ->required()
      ->check(kNotEmpty)
      ->check(kNotAnOption)
      ->type_name("OUT");
  // The range is that of the 32-bit seed: 0 is allowed, while negative numbers and those above
  // 4294967295 are refused.
  app->add_option("--seed", args->seed, "another seed gives another level; the same seed, the same bytes")
      ->check(kNotEmpty)
      ->check(CLI::Range(std::uint32_t{0}, std::numeric_limits<std::uint32_t>::max()))
      ->capture_default_str();
  app->footer(
      "A level to mirror, check and balance, and the same one each time:\n"
      "  tellurin-symmetry-cli sample -o LEVL0001.DAT\n"
      "  tellurin-symmetry-cli sample -o LEVL0002.DAT --seed 12");
  return {app, [args] { return Sample(*args); }};
}

}  // namespace tellurin::cli
