#!/usr/bin/env bash
# Makes the README's screenshots again: builds the release game, plays the
# whole-game QA script (tests/whole_game/whole_game.qa) headless in a
# 320 x 568 window and the scripts of tools/screenshots/ in windows of other
# shapes, and copies the pictures the README shows into docs/screenshots/.
# The same tree gives the same bytes every time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
source tools/build-env.sh
configure_and_build build/release -DCMAKE_BUILD_TYPE=Release

repo=$PWD
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
# play SCRIPT WINDOW [OPTIONS...]: plays a QA script headless in a fresh
# folder of its own, so no run starts on what another left.
play() {
  local script=$1 window=$2
  shift 2
  mkdir -p "$run/$window"
  (cd "$run/$window" && "$repo/build/release/app/gem-atelier" --headless --window "$window" --data-dir data "$@" \
    --script "$script")
}
play "$repo/tests/whole_game/whole_game.qa" 320x568
# Other screen shapes, in small windows of the same proportions: a 9:21
# phone, a 4:3 tablet and a landscape desktop window.
play "$repo/tools/screenshots/tall-phone.qa" 360x840
play "$repo/tools/screenshots/tablet.qa" 480x640 --open-level 1
play "$repo/tools/screenshots/landscape.qa" 640x360 --open-level 1
play "$repo/tools/screenshots/loupe.qa" 480x852 --open-level 1
# Level 1 finished, then played back from the level screen; its saved
# picture stays in the run's own folder.
play "$repo/tests/decoration/fill_level_1.qa" 640x1136
XDG_PICTURES_DIR="$run/640x1136" play "$repo/tests/decoration/replay_level_1.qa" 640x1136
mkdir -p docs/screenshots
for shot in 320x568/level-screen.png 320x568/filling.png 320x568/level-complete.png 320x568/level-screen-again.png \
  480x852/filling-loupe.png 360x840/screen-tall-phone.png 480x640/screen-tablet.png 640x360/screen-landscape.png \
  640x1136/replay.png; do
  cp "$run/$shot" "docs/screenshots/$(basename "$shot")"
done
echo "docs/screenshots/ made again"
