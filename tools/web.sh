#!/usr/bin/env bash
# The game in a browser.
#   bash tools/web.sh               builds the web version into build/web/
#   bash tools/web.sh serve [PORT]  serves build/web/ on http://127.0.0.1:PORT/
#                                   (8080 by default), cross-origin isolated
#   bash tools/web.sh test          builds it and plays it in Debian's chromium
#                                   (tests/web/game, tests/web/replay), checks
#                                   its threads (tests/web/threads) and measures
#                                   its download on a phone's line
#                                   (tests/web/download)
#   bash tools/web.sh test-kill     builds it and kills the browser while stones
#                                   are placed (tests/web/kill; GEM_WEB_KILLS=500
#                                   for the long run)
# The build uses Debian's emscripten and the game's libraries built for
# WebAssembly from Debian's sources (tools/web-libs.sh, cached outside the
# clone), the resources of the native release tree (built when missing),
# and compiles the same engine and game as the desktop's, with the web
# platform and host. Its workers need SharedArrayBuffer, so the page must be
# served with the isolation headers: the serve command sends them.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/web
tree=build/web-tree


serve() {
  [[ -f $out/index.html ]] || { echo "tools/web.sh: no $out/index.html; run bash tools/web.sh first" >&2; exit 1; }
  exec node tools/web_server.mjs "$out" "${1:-8080}"
}

build() {
  source tools/web-libs.sh
  web_libs_ensure --threads
  source tools/build-env.sh
  if [[ ! -f build/release/resources/.generated ]]; then
    bash tools/setup.sh
    configure_and_build build/release -DCMAKE_BUILD_TYPE=Release
  fi
  # emscripten's sysroot has an SDL2 config of its own that downloads a
  # port: SDL2_DIR points at the cache's instead. The compiler cache is the
  # native trees' (tools/build-env.sh).
  PKG_CONFIG_LIBDIR=$GEM_WEB_LIBS/lib/pkgconfig emcmake cmake -S . -B "$tree" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DGEM_BENCHMARKS=OFF \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_FLAGS_INIT="$clone_path_map" \
    -DGEM_PREBUILT_RESOURCES="$PWD/build/release/resources" \
    -DCMAKE_FIND_ROOT_PATH="$GEM_WEB_LIBS" -DSDL2_DIR="$GEM_WEB_LIBS/lib/cmake/SDL2" >/dev/null
  PKG_CONFIG_LIBDIR=$GEM_WEB_LIBS/lib/pkgconfig cmake --build "$tree" -j "${GEM_WEB_JOBS:-8}"
  rm -rf "$out" && mkdir -p "$out"
  cp "$tree"/app/gem-atelier.{js,wasm,data,worker.js} app/web/{index.html,page.js,storage_worker.js} "$out/"
  # Every resource is served as a file too: those the first package leaves
  # out are fetched when the game asks for them (app/web/later_files.txt),
  # and the privacy page opens in a tab of its own. The contact sheets and
  # the reduced copies are never read in a browser; the browser's set of
  # pictures (web/, the page-sized ones at half size) replaces the desktop's.
  cp -r build/release/resources "$out/res"
  cp -r "$out/res/web/." "$out/res/"
  rm -rf "$out/res/contact" "$out/res/reduced" "$out/res/web" "$out/res/.generated"
  # Each file is asked for under its version, so a rebuilt one is never
  # taken from the browser's cache (tools/web_versions.mjs).
  node tools/web_versions.mjs "$out"
  echo "tools/web.sh: built $out (bash tools/web.sh serve to play)"
}

# Debian's chromium, and playwright-core from npm to drive it; no browser of
# its own is ever downloaded. The arguments: folders of tests/web to run.
browser_test() {
  build
  dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" ||
    DEBIAN_FRONTEND=noninteractive web_libs_as_root apt-get install -y -qq chromium
  [[ -d tests/web/node_modules/playwright-core ]] ||
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
  # The replay test seeds the browser's storage from a desktop run. One
  # browser at a time: the download's times are measured.
  [[ -x build/release/app/gem-atelier ]] || cmake --build build/release --target gem-atelier
  GEM_WEB_DIR=$PWD/$out GEM_PROGRAM=$PWD/build/release/app/gem-atelier node --test --test-concurrency=1 \
    "${@/#/tests/web/}"
}

case ${1:-build} in
  build) build ;;
  serve) serve "${2:-}" ;;
  test) browser_test game/ replay/ threads/ download/ ;;
  test-kill) browser_test kill/ ;;
  *) echo "usage: bash tools/web.sh [serve [PORT] | test | test-kill]" >&2; exit 2 ;;
esac
