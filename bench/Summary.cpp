/*
 * Joins what each benchmark is judged by with the time it took, and prints the result as a
 * Markdown table. Add stores the yardstick in a process-wide list under the benchmark's name;
 * while the benchmarks run, Samples leaves a median in a counter, which ReportRuns collects under
 * the same name. PrintSummary then matches the two, so registration has to come before
 * RunAndSummarize.
 */
#include "Summary.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <utility>

namespace tellurin::bench {

namespace {

std::vector<std::pair<std::string, Yardstick>>& Yardsticks() {
  static std::vector<std::pair<std::string, Yardstick>> all;
  return all;
}

// The pointer leads into the vector, so a later Add may invalidate it. For a name registered
// twice, the first entry wins.
const Yardstick* Find(const std::string& name) {
  for (const auto& [key, yardstick] : Yardsticks())
    if (key == name) return &yardstick;
  return nullptr;
}

// Takes a copy because it sorts. The values must not be empty, which both callers check; 4, 1, 3,
// 2 gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string FormatTime(double ns) {
  char text[32];
  if (ns >= 1e6) {
    std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.1f µs", ns / 1e3);
  }
  return text;
}

std::string FormatNumber(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

benchmark::internal::Benchmark* Add(const std::string& name, const Yardstick& yardstick,
                                    std::function<void(benchmark::State&)> body) {
  Yardsticks().emplace_back(name, yardstick);
  return benchmark::RegisterBenchmark(name.c_str(), std::move(body))->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// Runs as TimeEach returns, once the loop is over. Without samples no counter is set, and
// ReportRuns then records no time for that run.
Samples::~Samples() {
  if (seconds_.empty()) return;
  state_.counters["median_us"] = Median(seconds_) * 1e6;
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // The name as given to Add, without suffixes such as /manual_time, so that Find can match it.
    const std::string& name = run.run_name.function_name;
    if (std::find(order_.begin(), order_.end(), name) == order_.end()) order_.push_back(name);
    const auto median = run.counters.find("median_us");
    if (median == run.counters.end()) continue;
    // Microseconds to nanoseconds, the unit of both maps.
    const double ns = median->second.value * 1e3;
    if (run.run_type == Run::RT_Iteration) {
      times_[name].push_back(ns);
    } else {
      aggregates_[name][run.aggregate_name] = ns;
    }
  }
}

bool SummaryReporter::PrintSummary(std::ostream& out) const {
  // The figure for a benchmark: the median of its repetitions, however reported.
  auto figure = [this](const std::string& name) -> double {
    if (auto it = times_.find(name); it != times_.end() && !it->second.empty()) return Median(it->second);
    if (auto it = aggregates_.find(name); it != aggregates_.end()) {
      if (auto m = it->second.find("median"); m != it->second.end()) return m->second;
      if (auto m = it->second.find("mean"); m != it->second.end()) return m->second;
    }
    // Marks a benchmark without a time; its own row is left out, and rows held to it as a floor
    // show dashes.
    return -1;
  };

  bool allHold = true;
  out << "\n| Measured | Time | Floor | Ratio | Target | Holds |\n";
  out << "|---|---:|---|---:|---|---|\n";
  for (const std::string& name : order_) {
    const Yardstick* yardstick = Find(name);
    const double ns = figure(name);
    if (yardstick == nullptr || ns < 0) continue;

    std::string floorText = "—", ratioText = "—", targetText = "—", holdsText = "—";
    if (!yardstick->floor.empty()) {
      const Yardstick* floor = Find(yardstick->floor);
      const double floorNs = figure(yardstick->floor);
      if (floor != nullptr && floorNs > 0) {
        const double ratio = ns / floorNs;
        floorText = floor->asFloor.empty() ? floor->what : floor->asFloor;
        ratioText = FormatNumber("%.2f×", ratio);
        if (yardstick->maxRatio > 0) {
          targetText = FormatNumber("≤ %g×", yardstick->maxRatio);
          const bool holds = ratio <= yardstick->maxRatio;
          holdsText = holds ? "yes" : "**no**";
          allHold = allHold && holds;
        }
      }
    }
    if (yardstick->limitMs > 0) {
      targetText = FormatNumber("< %g ms", yardstick->limitMs);
      // Strictly below, unlike the ratio: a limit of 5 ms is 5,000,000 ns, and a time of exactly
      // that misses it.
      const bool holds = ns < yardstick->limitMs * 1e6;
      holdsText = holds ? "yes" : "**no**";
      allHold = allHold && holds;
    }
    out << "| " << yardstick->what << " | " << FormatTime(ns) << " | " << floorText << " | " << ratioText << " | "
        << targetText << " | " << holdsText << " |\n";
  }
  return allHold;
}

int RunAndSummarize(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the options it knows, so whatever is left is an error.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const bool allHold = reporter.PrintSummary(std::cout);
  std::cout << (allHold ? "\nEvery target holds.\n" : "\nSome targets are missed (marked **no**).\n");
  benchmark::Shutdown();
  return 0;
}

}  // namespace tellurin::bench
