#!/usr/bin/env bash
# Builds the benchmarks in Release, runs them and prints one table of every
# figure with its floor, its ratio to the floor and its target.
# Arguments go to both benchmark programs, e.g. --benchmark_filter=refresh.
# BENCH_REPETITIONS (default 5) sets how often each benchmark is repeated.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh

dir=build/bench
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTELLURIN_BUILD_TESTS=OFF -DTELLURIN_BUILD_BENCH=ON >/dev/null
programs=(tellurin_core_bench)
# The window benchmark exists once the Qt window is part of the build.
targets=$(cmake --build "$dir" --target help)
if grep -q tellurin_window_bench <<<"$targets"; then
  programs+=(tellurin_window_bench)
fi
# The command-line program on a 1,000-level pack (about a minute, mostly 1,000 program starts).
if grep -q tellurin_cli_bench <<<"$targets"; then
  programs+=(tellurin_cli_bench)
fi
cmake --build "$dir" --parallel "$(nproc)" --target "${programs[@]}" -- --quiet

export QT_QPA_PLATFORM=offscreen
repetitions=${BENCH_REPETITIONS:-5}
logs=()
for program in "${programs[@]}"; do
  log="$dir/$program.log"
  logs+=("$log")
  echo "== $program"
  "$dir/bench/$program" --benchmark_repetitions="$repetitions" --benchmark_min_time=0.2 \
    --benchmark_display_aggregates_only=true "$@" | tee "$log"
done

echo
echo "== Summary ($(nproc) x $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load average $(cut -d' ' -f1-3 /proc/loadavg))"
# Each program ends with a Markdown table; print their rows under one header.
first=1
for log in "${logs[@]}"; do
  if ((first)); then
    grep '^|' "$log"
    first=0
  else
    grep '^|' "$log" | tail -n +3
  fi
done
