#!/usr/bin/env bash
# Builds the library smoke program (tests/web/smoke) with emcc against the
# cached web libraries (tools/web-libs.sh) and runs its browser test in
# Debian's chromium, headless. It loads one of the game's pictures, its font
# and one of its sounds, so the native release tree's resources must exist
# (built here when they do not). --threads builds the threaded libraries and
# program and serves the page cross-origin isolated.
#   bash tools/web-smoke.sh [--threads]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/web-libs.sh
web_libs_ensure "$@"

out=build/web-smoke
threads=0
[[ ${1:-} == --threads ]] && { threads=1; out=build/web-smoke-threads; }

resources=build/release/resources
if [[ ! -d $resources ]]; then
  bash tools/setup.sh
  source tools/build-env.sh
  configure_and_build build/release -DCMAKE_BUILD_TYPE=Release
fi

# The three files the program loads, under the names its page hands it.
rm -rf "$out" && mkdir -p "$out/res"
cp "$resources/BT_OK_BTN.png" "$out/res/picture.png"
cp /usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf "$out/res/font.ttf"
cp "$resources/Tap_Button.mp3" "$out/res/sound.mp3"
cp tests/web/smoke/index.html "$out/"

flags=(-O2 -Wall -Wextra -Werror -sINITIAL_MEMORY=64MB -lidbfs.js --preload-file "$out/res@/res")
((threads)) && flags+=(-pthread -sPTHREAD_POOL_SIZE=1)
read -ra libraries < <(PKG_CONFIG_LIBDIR=$GEM_WEB_LIBS/lib/pkgconfig \
  pkg-config --cflags --libs SDL2_image SDL2_ttf SDL2_mixer sqlite3)
emcc tests/web/smoke/smoke.c "${libraries[@]}" "${flags[@]}" -o "$out/smoke.js"

# Debian's chromium, and playwright-core from npm to drive it; no browser of
# its own is ever downloaded.
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" ||
  DEBIAN_FRONTEND=noninteractive web_libs_as_root apt-get install -y -qq chromium
[[ -d tests/web/node_modules/playwright-core ]] ||
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
GEM_WEB_SMOKE_DIR=$PWD/$out GEM_WEB_SMOKE_THREADS=$threads node --test tests/web/smoke/
