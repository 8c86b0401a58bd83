#!/usr/bin/env bash
# Makes the README's screenshots again: builds the release game, plays the
# whole-game QA script (tests/whole_game/whole_game.qa) headless in a
# 320 x 568 window and copies the pictures the README shows into
# docs/screenshots/. The same tree gives the same bytes every time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
source tools/build-env.sh
configure_and_build build/release -DCMAKE_BUILD_TYPE=Release

repo=$PWD
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
(cd "$run" && "$repo/build/release/app/gem-atelier" --headless --window 320x568 --data-dir data \
  --script "$repo/tests/whole_game/whole_game.qa")
mkdir -p docs/screenshots
for shot in level-screen.png filling.png level-complete.png level-screen-again.png; do
  cp "$run/$shot" "docs/screenshots/$shot"
done
echo "docs/screenshots/ made again"
