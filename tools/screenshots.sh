#!/usr/bin/env bash
# Makes the README's screenshots again: builds the release game, plays the
# whole-game QA script (tests/whole_game/whole_game.qa) headless in a
# 320 x 568 window and the scripts of tools/screenshots/ in windows of other
# shapes, and copies the pictures the README shows into docs/screenshots/.
# Then it shoots every screen the player meets on each window shape the game
# is checked on, at full size, into build/screenshots/ to be looked at, and
# gives the README's row "On every screen" four of them, scaled down with
# Debian's ImageMagick (installed when missing). The same tree gives the
# same bytes every time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
source tools/build-env.sh
configure_and_build build/release -DCMAKE_BUILD_TYPE=Release

repo=$PWD
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
# play_in FOLDER WINDOW SCRIPT [OPTIONS...]: plays a QA script headless in
# a window of WINDOW pixels, in the run's folder FOLDER, whose data folder a
# later script in the same folder goes on from.
play_in() {
  local folder=$run/$1 window=$2 script=$3
  shift 3
  mkdir -p "$folder"
  (cd "$folder" && "$repo/build/release/app/gem-atelier" --headless --window "$window" --data-dir data "$@" \
    --script "$script")
}
# play SCRIPT WINDOW [OPTIONS...]: plays a QA script in the folder named
# after its window.
play() {
  local script=$1 window=$2
  shift 2
  play_in "$window" "$window" "$script" "$@"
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

# Every window shape the game is checked on, at its full size: a 9:21 phone,
# a 19.5:9 phone, the design's own 640 x 1136 (the headless default), a 4:3
# tablet and a landscape desktop window. On each, design 1 opened fresh (the
# tutorial's dim, the panel's counts and lit box, the loupe:
# tools/screenshots/every-screen.qa), and level 1 finished, played back and
# its picture kept (the level screen's numbers and marks, the playback).
# The scripts' points move to each shape with tools/screenshots/fit_points.awk.
shapes=(1080x2520 1080x2340 640x1136 1536x2048 1280x720)
every=build/screenshots
rm -rf "$every"
# fitted SCRIPT WINDOW: the script with its points moved to the window's shape.
fitted() {
  local out=$run/fitted-$2-$(basename "$1")
  awk -v W="${2%x*}" -v H="${2#*x}" -f tools/screenshots/fit_points.awk "$1" >"$out"
  echo "$out"
}
for shape in "${shapes[@]}"; do
  play_in "$shape/fresh" "$shape" "$(fitted tools/screenshots/every-screen.qa "$shape")" --open-level 1
  play_in "$shape/finished" "$shape" "$(fitted tests/decoration/fill_level_1.qa "$shape")"
  XDG_PICTURES_DIR="$run/$shape/finished" play_in "$shape/finished" "$shape" \
    "$(fitted tests/decoration/replay_level_1.qa "$shape")"
  mkdir -p "$every/$shape"
  cp "$run/$shape"/fresh/{tutorial,panel,loupe}.png "$run/$shape"/finished/{level-screen,replay-done,replay-saved}.png \
    "$every/$shape/"
done

dpkg-query -W -f='${Status}' imagemagick 2>/dev/null | grep -q "install ok installed" || {
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq imagemagick
}
# small SHOT NAME: SHOT 400 pixels high in 128 colours, opaque as the screen
# shows it (the frame buffer keeps a stray alpha) and without the dates
# a PNG writer would put in, as docs/screenshots/NAME.
small() {
  /usr/bin/convert "$every/$1" -alpha off -resize x400 -colors 128 -strip "PNG8:docs/screenshots/$2.png"
}
small 1080x2520/panel.png every-screen-panel
small 1080x2340/level-screen.png every-screen-levels
small 1536x2048/loupe.png every-screen-loupe
small 1280x720/replay-done.png every-screen-replay
echo "docs/screenshots/ made again; every screen on every shape in $every/"
