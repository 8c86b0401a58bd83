#!/usr/bin/env bash
# Installs what is missing, builds the game twice (release, and debug with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test in both
# (the release suites also shuffled in one process), then the tests of work on
# other threads with ThreadSanitizer, every fuzz target briefly, and the web
# version in a browser.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
source tools/build-env.sh
jobs=$(nproc)
# Every tree here builds with warnings as errors: a new warning fails the run.

# step NAME COMMAND...: runs the command and prints how long it took, so
# that a run's output shows where its time goes.
step() {
  local name=$1 started=$SECONDS
  shift
  "$@"
  echo "step: $name $((SECONDS - started)) s"
}

# ctest_tree TREE: runs every test of the tree on every core. CTest starts
# the tests that took longest in its last run first, from that run's times;
# a fresh clone has none, so they are kept outside it, beside the compiler
# cache, and handed to the next clone's tree.
ctest_tree() {
  local tree=$1
  local costs=$tree/Testing/Temporary/CTestCostData.txt
  local kept=$HOME/.cache/gem-atelier/ctest-times/$(basename "$tree").txt
  if [[ -f $kept && ! -f $costs ]]; then
    mkdir -p "${costs%/*}" && cp "$kept" "$costs"
  fi
  ctest --test-dir "$tree" --output-on-failure -j "$jobs"
  mkdir -p "${kept%/*}" && cp "$costs" "$kept"
}

step "release build" configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DGEM_WERROR=ON
step "release ctest" ctest_tree build/release
# CTest gives every test a process of its own; once more, every suite in one
# process with its tests shuffled, so that no test leans on another. Two
# seeds: about a minute on 2 cores.
step "release shuffled" bash tools/test-shuffled.sh build/release 1 2

# The sanitizer tree reuses the release tree's generated resources (so it
# neither builds the generator nor checks its output again) and leaves out the
# benchmarks; -O1 keeps its tests quick without hiding what the sanitizers see.
step "asan build" configure_and_build build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DGEM_SANITIZE=ON -DGEM_BENCHMARKS=OFF -DGEM_PREBUILT_RESOURCES="$PWD/build/release/resources" -DGEM_WERROR=ON
step "asan ctest" ctest_tree build/asan

# Under ThreadSanitizer: rewards reported on host threads, the worker pool,
# and what the engine does on it (preloading pictures, deflating PNG rows,
# the level screen reading its photos).
tsan_subset() {
  configure_tree build/tsan -DGEM_TSAN=ON -DGEM_BENCHMARKS=OFF -DGEM_PREBUILT_RESOURCES="$PWD/build/release/resources" \
    -DGEM_WERROR=ON
  cmake --build build/tsan --target reward_thread_tests worker_pool_tests engine_platform_tests level_screen_tests
  export TSAN_OPTIONS=halt_on_error=1
  build/tsan/tests/reward_thread/reward_thread_tests
  # A child forked from a process with threads may start none under
  # ThreadSanitizer, which the fork test of the pool does.
  build/tsan/tests/worker_pool/worker_pool_tests --gtest_filter='-WorkerPool.AForkedChild*'
  build/tsan/tests/engine_platform/engine_platform_tests --gtest_filter='PreloadTest.*:PngWriter.*'
  build/tsan/tests/level_screen/level_screen_tests --gtest_filter='LevelBoxTest.*:LevelPhotoThumbnail*'
}
step "tsan subset" tsan_subset

# Every fuzz target briefly, with a fixed seed (tools/fuzz.sh runs them longer).
step "fuzz check" bash tools/fuzz.sh --check
echo "step: everything before the web $SECONDS s"

# The web version, built with Debian's emscripten and the cached libraries
# (tools/web-libs.sh builds them once a machine), played in Debian's
# chromium in a phone's viewport; then the browser killed while stones are
# placed, the short run.
GEM_WEB_JOBS=$jobs step "web test" bash tools/web.sh test
GEM_WEB_JOBS=$jobs step "web kill test" bash tools/web.sh test-kill
echo "step: the whole run $SECONDS s"
