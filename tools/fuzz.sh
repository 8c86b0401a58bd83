#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build/fuzz and runs every one of them.
#
#   bash tools/fuzz.sh [SECONDS]   each target SECONDS long (default 600), all
#                                  at once, over its seeds and what earlier
#                                  runs found (build/fuzz/runs/<target>/corpus/);
#                                  crashes are kept in build/fuzz/crashes/<target>/
#   bash tools/fuzz.sh --check     the short run of tools/test.sh: each target
#                                  for a fixed number of inputs with a fixed
#                                  seed, over a copy of its seeds
#                                  (GEM_FUZZ_CHECK_RUNS inputs, default 50000,
#                                  and at most 20 s for each target)
#
# Either way the script fails when a target crashes. Replay a crash with
#   build/fuzz/tests/fuzz/<target>_fuzz build/fuzz/crashes/<target>/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
source tools/build-env.sh

check_runs=${GEM_FUZZ_CHECK_RUNS:-50000}
# The words of each target's input format (tests/fuzz/dictionaries/), if any.
declare -A dictionaries=(
  [plist_reader]="plist"
  [particle_config_reader]="plist particle_keys"
  [qa_script]="qa_script"
  [level_data]="plist level_keys"
  [level_order]="level_order"
  [png_fast_reader]="png"
  [picture_decoding]="png"
)
# The memory each target may take (libFuzzer's -rss_limit_mb, which also
# makes any single allocation beyond it a crash): 2048 MB unless named
# here. The picture decoding target may hold a few of the largest pictures
# the engine decodes, and must never allocate what an oversized header
# claims.
declare -A rss_limits=(
  [picture_decoding]=1024
)

# Warnings are errors here as in every tree of tools/test.sh, which runs this.
configure_and_build build/fuzz -DGEM_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGEM_WERROR=ON

# run_target NAME WORK_FOLDER [libFuzzer options...]: fuzzes NAME over the
# seeds copied into WORK_FOLDER/corpus (and those its NAME_seeds program
# writes there, if it has one); its log goes to WORK_FOLDER/log.
run_target() {
  local name=$1 work=$2
  shift 2
  local crashes=build/fuzz/crashes/$name dictionary=$work/words.dict
  mkdir -p "$work/corpus" "$crashes"
  cp tests/fuzz/corpus/"$name"/* "$work/corpus/"
  local seeds=build/fuzz/tests/fuzz/${name}_seeds
  if [[ -x $seeds ]]; then "$seeds" "$work/corpus"; fi
  : >"$dictionary"
  for words in ${dictionaries[$name]:-}; do
    cat "tests/fuzz/dictionaries/$words.dict" >>"$dictionary"
  done
  build/fuzz/tests/fuzz/"$name"_fuzz -dict="$dictionary" -timeout=10 -rss_limit_mb="${rss_limits[$name]:-2048}" \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$@" "$work/corpus" >"$work/log" 2>&1
}

targets=()
for program in build/fuzz/tests/fuzz/*_fuzz; do
  name=$(basename "$program")
  targets+=("${name%_fuzz}")
done

failed=()
if [[ ${1:-} == --check ]]; then
  # As many targets at a time as there are cores; each is single-threaded.
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  pids=()
  for name in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || true; done
    run_target "$name" "$scratch/$name" -seed=1 -runs="$check_runs" -max_total_time=20 &
    pids+=($!)
  done
  for i in "${!targets[@]}"; do
    name=${targets[$i]}
    if wait "${pids[$i]}"; then
      echo "fuzz $name: $(grep -h -o 'stat::number_of_executed_units: [0-9]*' "$scratch/$name/log")"
    else
      cat "$scratch/$name/log"
      failed+=("$name")
    fi
  done
else
  seconds=${1:-600}
  pids=()
  for name in "${targets[@]}"; do
    run_target "$name" "build/fuzz/runs/$name" -max_total_time="$seconds" &
    pids+=($!)
  done
  for i in "${!targets[@]}"; do
    name=${targets[$i]}
    wait "${pids[$i]}" || failed+=("$name")
    grep -h 'stat::number_of_executed_units\|stat::average_exec_per_sec' "build/fuzz/runs/$name/log" |
      sed "s/^/fuzz $name: /"
  done
fi

if ((${#failed[@]})); then
  echo "fuzz targets that crashed: ${failed[*]} (inputs in build/fuzz/crashes/)" >&2
  exit 1
fi
