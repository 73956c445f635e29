// The command-line program on a level pack: `check` over many levels in one
// call against one call per level, and the rate of in-place edits. Each figure
// is the wall time of whole runs of the program, started as a script would.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "BenchLevels.h"
#include "ProgramStart.h"
#include "ScratchFolder.h"
#include "level/LevelFile.h"
#include "symmetry/Mirror.h"

namespace tellurin::bench {
namespace {

constexpr int kPackSize = 1000;     // levels checked, both ways
constexpr int kEditedLevels = 250;  // levels edited in place: each costs a flush to disk
constexpr int kRepetitions = 5;     // of the one-call runs; the median counts
// A person waits for a pack: a pack of 1,000 levels checked within a second
// is what one notices as "at once". Shown against reading the pack's files.
constexpr double kTargetRate = 1000;  // levels per second in one call
// The report page of a pack, with three pictures a level, measured on every
// processor: 1,000 levels with full object tables within 10 seconds, an
// ordinary pack (a few dozen objects a level) within 6.
constexpr double kReportTargetSeconds = 10;
constexpr double kOrdinaryReportTargetSeconds = 6;
constexpr int kOrdinaryObjects = 40;

using Clock = std::chrono::steady_clock;

// Processor time (user and system) of the runs of the program so far.
double childCpuSeconds = 0;

// Runs the program with these arguments, output thrown away, and returns its exit status.
int Run(const std::vector<std::string>& args) {
  rusage usage{};
  int status = 0;
  try {
    status = test::WaitForProgram(test::StartProgram(TELLURIN_CLI_PATH, args, {}), &usage);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    std::exit(1);
  }
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  childCpuSeconds += seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return status;
}

// Wall-clock and processor seconds that `work` takes.
struct Timing {
  double wall = 0;
  double cpu = 0;
};
template <typename Work>
Timing Time(Work&& work) {
  const double cpuBefore = childCpuSeconds;
  const auto start = Clock::now();
  work();
  return {std::chrono::duration<double>(Clock::now() - start).count(), childCpuSeconds - cpuBefore};
}

void Expect(int status, int wanted, const char* what) {
  if (status == wanted) return;
  std::cerr << what << " ended with status " << status << ", not " << wanted << '\n';
  std::exit(1);
}

// A pack of busy levels: every object slot in use, half of them mirrored in
// mode 2 (symmetrical), half not, so the reports are of both kinds.
std::vector<std::string> WritePack(const ScratchFolder& folder, int count, int objects = kSlotCount,
                                   const std::string& prefix = "") {
  std::vector<LevelImage> kinds = FullLevels(2, 8);
  // An ordinary level keeps its first objects only.
  for (LevelImage& kind : kinds)
    for (int s = objects; s < kSlotCount; ++s) std::fill_n(kind.slot(s).bytes().begin(), kSlotSize, std::uint8_t{0});
  for (int i = 0; i < 8; ++i) {
    LevelImage mirrored = kinds[static_cast<std::size_t>(i)];
    MirrorLevel(mirrored, {2, kStartOwnerMap, true, true});
    kinds.push_back(mirrored);
  }
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%sLEVL%04d.DAT", prefix.c_str(), i);
    paths.push_back(folder.file(name));
    if (!SaveLevelFile(paths.back(), kinds[static_cast<std::size_t>(i) % kinds.size()]).ok) {
      std::cerr << "cannot write " << paths.back() << '\n';
      std::exit(1);
    }
  }
  return paths;
}

// Reads every file of the pack whole, as `check` must at the least.
Timing ReadPack(const std::vector<std::string>& pack) {
  std::vector<char> buffer(1 << 20);
  const auto start = Clock::now();
  for (const std::string& path : pack) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) std::exit(1);
    while (std::fread(buffer.data(), 1, buffer.size(), file) > 0) {
    }
    std::fclose(file);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  return {wall, wall};
}

std::string Duration(double seconds) {
  char text[32];
  if (seconds < 1)
    std::snprintf(text, sizeof text, "%.0f ms", seconds * 1e3);
  else
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

// "738 ms (1354 levels/s; processor 0.27 s)"
std::string Figure(double levels, const Timing& t) {
  char text[96];
  std::snprintf(text, sizeof text, " (%.0f levels/s; processor %.2f s)", levels / t.wall, t.cpu);
  return Duration(t.wall) + text;
}

// A pack of `count` levels made of these kinds in turn.
std::vector<std::string> WriteLevels(const ScratchFolder& folder, const std::vector<LevelImage>& kinds, int count,
                                     const std::string& prefix) {
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) {
    char name[48];
    std::snprintf(name, sizeof name, "%sLEVL%04d.DAT", prefix.c_str(), i);
    paths.push_back(folder.file(name));
    if (!SaveLevelFile(paths.back(), kinds[static_cast<std::size_t>(i) % kinds.size()]).ok) std::exit(1);
  }
  return paths;
}

// The median of `kRepetitions` runs of the program over a pack.
Timing MedianRun(const std::vector<std::string>& command, const std::vector<std::string>& pack, int wanted,
                 const char* what) {
  std::vector<std::string> args = command;
  args.insert(args.end(), pack.begin(), pack.end());
  Expect(Run(args), wanted, what);  // warm
  std::vector<Timing> runs;
  for (int r = 0; r < kRepetitions; ++r) runs.push_back(Time([&] { Expect(Run(args), wanted, what); }));
  std::sort(runs.begin(), runs.end(), [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
  return runs[runs.size() / 2];
}

// balance and report over packs of full tables, a level at a time: the
// figures a pack's CI job waits for, each beside reading the same pack.
void PackRows(const ScratchFolder& folder) {
  constexpr int kBalanceLevels = 300;
  std::vector<LevelImage> diagonal = FullLevels(5, 4);
  for (LevelImage& level : diagonal) MirrorLevel(level, {5, kStartOwnerMap, true, true});
  const std::vector<std::string> diagonalPack = WriteLevels(folder, diagonal, kBalanceLevels, "diagonal-");
  const std::vector<std::string> randomPack = WriteLevels(folder, FullLevels(2, 8), kBalanceLevels, "random-");
  ReadPack(diagonalPack);
  const Timing read = ReadPack(randomPack);
  const Timing diagonalBalance = MedianRun({"balance"}, diagonalPack, 3, "balance of the diagonal pack");
  const Timing randomBalance = MedianRun({"balance"}, randomPack, 3, "balance of the random pack");
  const Timing randomReport =
      MedianRun({"report", "-o", folder.file("random-report")}, randomPack, 3, "report of the random pack");
  const auto perLevel = [&](const Timing& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f ms a level", 1e3 * t.wall / kBalanceLevels);
    return std::string(text);
  };
  const auto row = [&](const std::string& what, const Timing& t, double goalMs) {
    std::cout << "| CLI: " << what << ", " << kBalanceLevels << " levels in one call | " << perLevel(t)
              << " | reading the pack | " << static_cast<int>(t.wall / read.wall + 0.5) << "× | " << goalMs
              << " ms a level | " << (1e3 * t.wall / kBalanceLevels <= goalMs ? "yes" : "**no**") << " |\n";
  };
  std::cout << "| CLI: read " << kBalanceLevels << " files of full tables (the floor) | " << perLevel(read)
            << " | — | — | — | — |\n";
  row("balance, full tables mirrored in X Both Diagonals", diagonalBalance, 5);
  row("balance, full random tables", randomBalance, 5);
  row("report page, full random tables", randomReport, 6);
}

double LoadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

}  // namespace
}  // namespace tellurin::bench

int main(int argc, char** argv) {
  using namespace tellurin::bench;
  // bench.sh hands Google Benchmark's options to every program; a filter
  // that names none of these figures skips them.
  // --benchmark_filter=pack runs the balance and report rows alone.
  bool packOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::string filter = "--benchmark_filter=";
    if (!arg.starts_with(filter)) continue;
    const std::regex selected(arg.substr(filter.size()));
    packOnly = !std::regex_search("cli check in-place edit", selected);
    if (!std::regex_search("cli check in-place edit report pack balance", selected)) {
      std::cout << "(command-line benchmark not selected)\n";
      return 0;
    }
  }

  ScratchFolder folder;
  if (packOnly) {
    std::cout << "\n| Measured | Time | Floor | Ratio | Target | Holds |\n|---|---:|---|---:|---|---|\n";
    PackRows(folder);
    return 0;
  }
  const std::vector<std::string> pack = WritePack(folder, kPackSize);
  std::vector<std::string> batch{"check", "--mode", "2"};
  batch.insert(batch.end(), pack.begin(), pack.end());

  // Warm: every file read once, the program and its libraries loaded once.
  Expect(Run(batch), 3, "check over the pack");

  std::vector<Timing> oneCall;
  for (int r = 0; r < kRepetitions; ++r) oneCall.push_back(Time([&] { Expect(Run(batch), 3, "check over the pack"); }));
  std::sort(oneCall.begin(), oneCall.end(), [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
  const Timing batchTime = oneCall[oneCall.size() / 2];
  std::cout << "check, " << kPackSize << " levels in one call: " << Figure(kPackSize, batchTime) << ", median of "
            << kRepetitions << '\n';

  std::vector<Timing> reads;
  for (int r = 0; r < kRepetitions; ++r) reads.push_back(ReadPack(pack));
  std::sort(reads.begin(), reads.end(), [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
  const Timing readTime = reads[reads.size() / 2];

  const Timing singleTime = Time([&] {
    for (std::size_t i = 0; i < pack.size(); ++i)
      Expect(Run({"check", "--mode", "2", pack[i]}), i % 16 < 8 ? 3 : 0, "check of one level");
  });
  std::cout << "check, " << kPackSize << " calls of one level: " << Figure(kPackSize, singleTime) << '\n';

  std::vector<std::string> edit{"mirror", "--mode", "2", "--in-place"};
  edit.insert(edit.end(), pack.begin(), pack.begin() + kEditedLevels);
  const Timing editTime = Time([&] { Expect(Run(edit), 0, "mirror --in-place"); });
  std::cout << "mirror --in-place, " << kEditedLevels << " levels in one call: " << Figure(kEditedLevels, editTime)
            << '\n';

  // Once each: a run takes seconds, and writes 4,000 files.
  std::vector<std::string> report{"report", "-o", folder.file("report")};
  report.insert(report.end(), pack.begin(), pack.end());
  const Timing reportTime = Time([&] { Expect(Run(report), 3, "report over the pack"); });
  std::cout << "report, " << kPackSize << " levels in one call: " << Figure(kPackSize, reportTime) << '\n';
  const std::vector<std::string> ordinary = WritePack(folder, kPackSize, kOrdinaryObjects, "ordinary-");
  std::vector<std::string> ordinaryReport{"report", "-o", folder.file("report-ordinary")};
  ordinaryReport.insert(ordinaryReport.end(), ordinary.begin(), ordinary.end());
  ReadPack(ordinary);  // into the page cache, as the full pack is
  const Timing ordinaryTime = Time([&] { Run(ordinaryReport); });
  std::cout << "report, " << kPackSize << " ordinary levels in one call: " << Figure(kPackSize, ordinaryTime) << '\n';
  const auto against = [&](const Timing& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f×", t.wall / readTime.wall);
    return std::string(text);
  };

  const double batchRate = kPackSize / batchTime.wall;
  const double singleRate = kPackSize / singleTime.wall;
  const double ratio = batchRate / singleRate;
  char ratioText[32];
  std::snprintf(ratioText, sizeof ratioText, "%.1f×", ratio);
  char readRatioText[32];
  std::snprintf(readRatioText, sizeof readRatioText, "%.1f×", batchTime.wall / readTime.wall);
  std::printf("\nMachine load average while measuring: %.2f\n", LoadAverage());

  std::cout << "\n| Measured | Time | Floor | Ratio | Target | Holds |\n";
  std::cout << "|---|---:|---|---:|---|---|\n";
  std::cout << "| CLI: read the " << kPackSize << " files of the pack (the floor) | " << Duration(readTime.wall)
            << " | — | — | — | — |\n";
  std::cout << "| CLI: check, " << kPackSize << " levels in one call | " << Figure(kPackSize, batchTime)
            << " | reading the pack | " << readRatioText << " | a pack within 1 s | "
            << (batchRate >= kTargetRate ? "yes" : "**no**") << " |\n";
  std::cout << "| CLI: check, " << kPackSize << " calls of one level | " << Figure(kPackSize, singleTime)
            << " | — | — | — | — |\n";
  std::cout << "| CLI: check rate, one call against one call per level | — | one call per level | " << ratioText
            << " | — | — |\n";
  std::cout << "| CLI: mirror --in-place, " << kEditedLevels << " levels in one call | "
            << Figure(kEditedLevels, editTime) << " | — | — | — | — |\n";
  std::cout << "| CLI: report page, " << kPackSize << " levels with full tables in one call | "
            << Figure(kPackSize, reportTime) << " | reading the pack | " << against(reportTime)
            << " | a pack within 10 s | " << (reportTime.wall <= kReportTargetSeconds ? "yes" : "**no**") << " |\n";
  std::cout << "| CLI: report page, " << kPackSize << " ordinary levels (" << kOrdinaryObjects
            << " objects) in one call | " << Figure(kPackSize, ordinaryTime) << " | reading the pack | "
            << against(ordinaryTime) << " | a pack within 6 s | "
            << (ordinaryTime.wall <= kOrdinaryReportTargetSeconds ? "yes" : "**no**") << " |\n";
  PackRows(folder);
  return 0;
}
