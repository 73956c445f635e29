#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tellurin::bench {

// What one benchmark is held against: a floor measured in the same run (the
// ratio must stay at or below maxRatio), or a time limit, or nothing.
struct Yardstick {
  std::string what;     // the row's text in the summary
  std::string floor;    // name of the floor benchmark, empty for none
  double maxRatio = 0;  // 0: the ratio is reported but has no target
  double limitMs = 0;   // 0: no time limit
  std::string asFloor;  // for a floor: how the rows compared with it name it
};

// A floor; a row held to a floor (with a target ratio, or none); a row held to a time.
inline Yardstick Floor(std::string what, std::string asFloor) {
  return {std::move(what), "", 0, 0, std::move(asFloor)};
}
inline Yardstick Against(std::string what, std::string floor, double maxRatio = 0) {
  return {std::move(what), std::move(floor), maxRatio, 0, ""};
}
inline Yardstick Within(std::string what, double limitMs) { return {std::move(what), "", 0, limitMs, ""}; }

// Registers `name` to run `body`, timed by the body itself (see TimeEach), and
// records how the summary judges it.
benchmark::internal::Benchmark* Add(const std::string& name, const Yardstick& yardstick,
                                    std::function<void(benchmark::State&)> body);

// The time of every iteration, for a median that a few iterations slowed by
// other work on the machine do not move. Reported as the counter "median_us".
class Samples {
 public:
  explicit Samples(benchmark::State& state) : state_(state) {}
  Samples(const Samples&) = delete;
  Samples& operator=(const Samples&) = delete;
  ~Samples();

  void add(double seconds) {
    state_.SetIterationTime(seconds);
    seconds_.push_back(seconds);
  }

 private:
  benchmark::State& state_;
  std::vector<double> seconds_;
};

// Runs `command` once per iteration and times only it. `prepare` runs before
// each command, untimed: it restores whatever the previous command changed.
template <typename Prepare, typename Command>
void TimeEach(benchmark::State& state, Prepare&& prepare, Command&& command) {
  using Clock = std::chrono::steady_clock;
  Samples samples(state);
  for (auto _ : state) {
    prepare();
    benchmark::ClobberMemory();
    const auto start = Clock::now();
    command();
    benchmark::ClobberMemory();
    const auto stop = Clock::now();
    samples.add(std::chrono::duration<double>(stop - start).count());
  }
}

// The usual console output, and at the end a Markdown table of every figure
// with its floor, its ratio to the floor and whether its target holds. A
// figure is the median time of one iteration; with repetitions, the median
// of the repetitions' medians.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // Prints the table; returns false when some target does not hold.
  bool PrintSummary(std::ostream& out) const;

 private:
  std::vector<std::string> order_;
  std::map<std::string, std::vector<double>> times_;                 // ns per command, one per repetition
  std::map<std::string, std::map<std::string, double>> aggregates_;  // ns, by aggregate name
};

// Initializes Google Benchmark, runs what the command line selects and
// prints the summary. A missed target is reported in the table, not in the
// exit status: timings vary with the machine's load.
int RunAndSummarize(int argc, char** argv);

}  // namespace tellurin::bench
