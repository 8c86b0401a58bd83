#!/usr/bin/env bash
# bash tools/qa-outputs.sh BEFORE AFTER
# Shows that a change which should not change behaviour (a move of files, a
# rename, a stricter warning set) leaves what the game does byte for byte as
# it was: builds the game of both commits in worktrees of their own under
# build/qa-outputs/, plays every QA script that BEFORE has (each in a fresh
# folder with a fresh data directory), and compares the checksums of every
# file the runs write: shots, tree and store dumps, logs and the settings
# file. Prints "identical" and exits 0, or prints the files that differ and
# exits 1. The fuzz corpus's scripts are left out: they are inputs to throw
# at the reader, not plays.
set -euo pipefail
cd "$(dirname "$0")/.."
(($# == 2)) || { echo "usage: bash tools/qa-outputs.sh BEFORE AFTER" >&2; exit 2; }
repo=$PWD
work=$repo/build/qa-outputs
before=$(git rev-parse --verify "$1^{commit}")
after=$(git rev-parse --verify "$2^{commit}")
source tools/build-env.sh

# game_of COMMIT: builds COMMIT's game in its own worktree, prints its path.
game_of() {
  local tree=$work/trees/$1
  [[ -d $tree ]] || git worktree add -q --detach "$tree" "$1"
  (cd "$tree" && CCACHE_DIR=$repo/build/.ccache configure_tree build -DCMAKE_BUILD_TYPE=Release -DGEM_BENCHMARKS=OFF &&
    cmake --build build --target gem-atelier >/dev/null)
  echo "$tree/build/app/gem-atelier"
}

# play_all GAME OUT: plays BEFORE's scripts with GAME, writes OUT/sums.
play_all() {
  local game=$1 out=$2 script run
  rm -rf "$out" && mkdir -p "$out"
  for script in $(git ls-tree -r --name-only "$before" | grep '\.qa$' | grep -v '^tests/fuzz/'); do
    run=$out/${script//\//_}
    mkdir -p "$run/data"
    git show "$before:$script" >"$run/script.qa"
    (cd "$run" && "$game" --headless --script script.qa --data-dir data >game.out 2>&1) || echo "exit $?" >>"$run/game.out"
  done
  (cd "$out" && find . -type f ! -name script.qa -print0 | sort -z | xargs -0 sha256sum) >"$work/${out##*/}.sums"
}

play_all "$(game_of "$before")" "$work/before"
play_all "$(game_of "$after")" "$work/after"
if diff "$work/before.sums" "$work/after.sums"; then
  echo "identical: $(wc -l <"$work/before.sums") files of the QA scripts of ${before:0:7} and ${after:0:7}"
else
  echo "the QA outputs of ${before:0:7} and ${after:0:7} differ (lines above)" >&2
  exit 1
fi
