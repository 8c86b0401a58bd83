#!/usr/bin/env bash
# Runs every GoogleTest suite of a built tree once per seed, all of its
# tests in one process and in shuffled order. CTest runs each test in a
# process of its own, which hides a test that leans on what another left
# behind (a global, a seed, a host's answer); here such a test fails.
#
#   tools/test-shuffled.sh TREE SEED...
#
# The suites are those of the tree's tests/suites.txt that hold more than
# one test, run side by side on every core, each in its own build folder as
# CTest runs it. A failing run prints its suite, its seed (run it again with
# the same --gtest_random_seed) and the end of its output; every run's
# output stays in TREE/shuffled/.
set -euo pipefail
cd "$(dirname "$0")/.."
if (($# < 2)); then
  echo "usage: $0 TREE SEED..." >&2
  exit 2
fi
tree=$1
shift
seeds=("$@")
logs=$(cd "$tree" && pwd)/shuffled
rm -rf "$logs"
mkdir -p "$logs"

run_suite() {
  local suite=$1 seed=$2 logs=$3
  local log
  log=$logs/$(basename "$suite")-seed-$seed.log
  if ! (cd "$(dirname "$suite")" && "$suite" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1); then
    echo "FAILED: $(basename "$suite") --gtest_shuffle --gtest_random_seed=$seed ($log)"
    tail -n 30 "$log"
    return 1
  fi
}
export -f run_suite

# The names of a suite's tests, as CTest names them.
tests_in() {
  (cd "$(dirname "$1")" && "$1" --gtest_list_tests) |
    awk '/^[^ ]/ { group = $1 } /^  / { print group $1 }'
}

# A suite of one test runs the same in any order, as CTest already ran it
# in a process of its own: only suites of two tests or more are run here,
# the longest first (by the times of CTest's last run in the tree, when it
# has them), so that no long suite starts last.
costs=$tree/Testing/Temporary/CTestCostData.txt
mapfile -t listed <"$tree/tests/suites.txt"
for suite in "${listed[@]}"; do
  tests_in "$suite" >"$logs/$(basename "$suite").tests" || { echo "FAILED: listing the tests of $suite" >&2; exit 1; }
done
mapfile -t suites < <(for suite in "${listed[@]}"; do
  awk -v suite="$suite" -v costs="$costs" '
    BEGIN { while ((getline line < costs) > 0) { split(line, field, " "); cost[field[1]] = field[3] } }
    { ++count; total += cost[$1] }
    END { if (count > 1) printf "%f %s\n", total, suite }' "$logs/$(basename "$suite").tests"
done | sort -rn | cut -d ' ' -f 2-)
started=$SECONDS
for suite in "${suites[@]}"; do
  for seed in "${seeds[@]}"; do printf '%s\n%s\n' "$suite" "$seed"; done
done | xargs -d '\n' -n 2 -P "$(nproc)" bash -c 'run_suite "$1" "$2" "'"$logs"'"' _
echo "Every suite passed shuffled in one process: ${#suites[@]} suites (of ${#listed[@]}; the others hold one test)," \
  "seeds ${seeds[*]}, $((SECONDS - started)) s"
