#!/usr/bin/env bash
# Builds the release tree's benchmarks, runs every benchmark program of
# bench/ five times over (medians) and prints one table: measure, median,
# budget, pass or FAIL, with nproc and the load. Budgets live in each
# benchmark's label (bench/support/bench_budget.hpp). The JSON of each
# program and its standard error are kept in build/release/bench-results/.
#
#   bash tools/bench.sh [--two-cores] [FILTER]   # FILTER: a --benchmark_filter regex
#
# --two-cores runs every program on two cores alone (taskset -c 0,1, or the
# pair GEM_BENCH_CORES names, e.g. GEM_BENCH_CORES=6,7 when another run
# holds the first two), as a low-end phone would: every budget should hold
# there too, and the table's FAIL rows say which do not. The accelerated
# renderers' benchmarks start an Xvfb server of their own (tools/setup.sh
# installs it).
#
# Exit status 1 when a budget or a speed-up goal is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
pinning=()
if [[ ${1:-} == --two-cores ]]; then
  pinning=(taskset -c "${GEM_BENCH_CORES:-0,1}")
  shift
fi
bash tools/setup.sh
source tools/build-env.sh
filter=${1:-.}
tree=build/release
results=$tree/bench-results

mapfile -t programs < <(for source in bench/*.cpp; do basename "$source" .cpp; done)
configure_tree "$tree" -DCMAKE_BUILD_TYPE=Release
cmake --build "$tree" --target bench_table "${programs[@]}"

rm -rf "$results"
mkdir -p "$results"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
failed=()
for program in "${programs[@]}"; do
  echo "running $program" >&2
  # A program that crashes loses its rows, not the others' (the table then
  # misses them, and the run says so at the end).
  if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${pinning[@]}" "$tree/bench/$program" \
    --benchmark_format=json --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_filter="$filter" >"$results/$program.json" 2>"$results/$program.log"; then
    failed+=("$program")
    echo "bench: $program failed; its last words: $(tail -n 1 "$results/$program.log")" >&2
    rm -f "$results/$program.json"
  fi
  # A program with no benchmark left by the filter writes nothing to show.
  [[ -s "$results/$program.json" ]] || rm -f "$results/$program.json"
done

shopt -s nullglob
tables=("$results"/*.json)
if ((${#tables[@]} == 0)); then
  echo "bench: no benchmark matches '$filter'" >&2
  exit 1
fi

echo
echo "nproc $("${pinning[@]}" nproc)${pinning:+ (${pinning[*]})}; load average (1, 5, 15 min) before the run: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
"$tree/tools/bench_table" "${tables[@]}" || status=$?
if ((${#failed[@]})); then
  echo "bench: these programs failed, their rows are missing: ${failed[*]}" >&2
  exit 1
fi
exit "$status"
