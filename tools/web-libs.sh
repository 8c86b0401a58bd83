#!/usr/bin/env bash
# Builds every library the game links for WebAssembly, from Debian's own
# source packages with Debian's emscripten, into a cache outside the clone:
#   ${GEM_WEB_CACHE:-~/.cache/gem-atelier/web-libs}/<key>
# The key is made from the emscripten and LLVM package versions, the source
# package versions and the build recipes below, so a second run (or CI on the
# same machine) finds the finished prefix and only prints it. In the prefix,
# inputs.txt lists what the key was made of, built.txt the versions built
# and how long each took, and logs/ each library's build output.
#
#   bash tools/web-libs.sh [--threads]   prints the prefix on its last line
#   source tools/web-libs.sh; web_libs_ensure [--threads]
#                                        sets GEM_WEB_LIBS to the prefix
#
# --threads builds every library with -pthread (a program that runs workers
# needs SharedArrayBuffer in the browser); without it they suit a program
# that runs everything on the frame thread. Each kind has its own key.
# Nothing is fetched but Debian's packages: emscripten's own ports download
# from elsewhere and are never used. GEM_WEB_JOBS sets the build's -j.

# The source packages in build order (each needs only those above it) and the
# function that builds each.
web_libs_recipes=(
  "zlib build_zlib"
  "libpng1.6 build_libpng"
  "libjpeg-turbo build_libjpeg"
  "libdeflate build_libdeflate"
  "freetype build_freetype"
  "sqlite3 build_sqlite"
  "pugixml build_pugixml"
  "libsdl2 build_sdl2"
  "libsdl2-image build_sdl2_image"
  "libsdl2-ttf build_sdl2_ttf"
  "libsdl2-mixer build_sdl2_mixer"
)

# Host tools: the cross compiler, apt-get source's unpacker, tclsh for
# SQLite's single-file source, and the build tools.
web_libs_host_packages=(emscripten dpkg-dev tcl cmake ninja-build make pkg-config xz-utils)

web_libs_log() { echo "web-libs: $*" >&2; }

web_libs_as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

web_libs_install_host_tools() {
  local missing=() package
  for package in "${web_libs_host_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  web_libs_log "installing ${missing[*]}"
  web_libs_as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive web_libs_as_root apt-get install -y -qq "${missing[@]}" >&2
}

# Prints a deb-src twin of every enabled deb822 stanza of type deb whose
# suites belong to the release $1 (bookworm, bookworm-updates, ...).
web_libs_deb822_sources() {
  awk -v codename="$1" '
    function flush() {
      if (is_deb && of_release && enabled) printf "%s%s", (printed++ ? "\n" : ""), stanza
      stanza = ""; is_deb = 0; of_release = 0; enabled = 1
    }
    BEGIN { enabled = 1 }
    /^[ \t]*$/ { flush(); next }
    /^#/ { next }
    /^Types:/ {
      for (i = 2; i <= NF; i++) if ($i == "deb") is_deb = 1
      stanza = stanza "Types: deb-src\n"; next
    }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == codename || index($i, codename "-") == 1) of_release = 1 }
    /^Enabled:/ { if (tolower($2) == "no") enabled = 0 }
    { stanza = stanza $0 "\n" }
    END { flush() }
  ' "${@:2}"
}

# Prints a deb-src twin of every one-line "deb" entry of the release $1.
web_libs_one_line_sources() {
  grep -hE "^deb[[:space:]].*[[:space:]]$1(-[a-z]+)?[[:space:]]" "${@:2}" | sed 's/^deb/deb-src/' || true
}

# apt-get source needs the release's source index; Debian machines often list
# only binary packages. Adds the matching deb-src entries in a file of ours.
web_libs_add_deb_src() {
  local codename deb822=() one_line=() file stanzas="" lines=""
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  # shellcheck disable=SC2016 # an apt format, not a shell expansion
  apt-get indextargets --format '$(RELEASE)' 'Created-By: Sources' | grep -qx "$codename" && return 0
  for file in /etc/apt/sources.list.d/*.sources; do [[ -f $file ]] && deb822+=("$file"); done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do [[ -f $file ]] && one_line+=("$file"); done
  ((${#deb822[@]})) && stanzas=$(web_libs_deb822_sources "$codename" "${deb822[@]}")
  ((${#one_line[@]})) && lines=$(web_libs_one_line_sources "$codename" "${one_line[@]}")
  [[ -n $stanzas || -n $lines ]] || { web_libs_log "no Debian $codename entry in /etc/apt to add deb-src to"; return 1; }
  web_libs_log "adding deb-src entries for $codename"
  [[ -z $stanzas ]] || web_libs_as_root tee /etc/apt/sources.list.d/gem-atelier-deb-src.sources <<<"$stanzas" >/dev/null
  [[ -z $lines ]] || web_libs_as_root tee /etc/apt/sources.list.d/gem-atelier-deb-src.list <<<"$lines" >/dev/null
  web_libs_as_root apt-get update -qq
}

# The version apt-get source would fetch for source package $1, with its
# epoch (which the .dsc file name leaves out).
web_libs_candidate_version() {
  local dsc version
  dsc=$(apt-get source --print-uris -qq --only-source "$1" | awk '$2 ~ /\.dsc$/ { print $2; exit }')
  [[ -n $dsc ]] || { web_libs_log "no source package $1 in apt's index"; return 1; }
  dsc=${dsc%.dsc}
  version=$(apt-cache showsrc --only-source "$1" | awk -v v="${dsc#"$1"_}" \
    '$1 == "Version:" { full = $2; sub(/^[0-9]+:/, "", $2); if ($2 == v) { print full; exit } }')
  [[ -n $version ]] || { web_libs_log "apt-cache showsrc does not list $dsc"; return 1; }
  echo "$version"
}

# Unpacks source package $1 at version $2 into the current folder and prints
# the unpacked folder. A mirror may lack the newest upload's sources (seen
# with security updates): then the release's own version is taken and said.
web_libs_fetch_source() {
  local name=$1 version=$2 codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  if ! apt-get source -qq --only-source "$name=$version" >fetch.log 2>&1; then
    web_libs_log "$name $version could not be fetched; taking $name from $codename itself"
    rm -rf -- ./*/
    apt-get source -qq --only-source "$name/$codename" >>fetch.log 2>&1 ||
      { cat fetch.log >&2; return 1; }
  fi
  find . -mindepth 1 -maxdepth 1 -type d -print -quit
}

# --- Build recipes. Each runs inside the unpacked source folder, in a shell
# of its own, with the install prefix in $prefix, the compile flags in
# $web_cflags and -j in $jobs.

# The upstream version of the unpacked source package (2.6.3+dfsg-1 -> 2.6.3).
web_upstream_version() {
  dpkg-parsechangelog -l debian/changelog -S Version | sed 's/^[0-9]*://; s/[+~-].*//'
}

# web_write_pc TEMPLATE NAME [REQUIRES]: fills in a library's pkg-config
# template (either spelling of its placeholders) for our prefix. A library
# built as a shared one only ships a template, not the file.
web_write_pc() {
  local version
  version=$(web_upstream_version)
  sed -e "s|@PREFIX@|$prefix|; s|@prefix@|$prefix|; s|@exec_prefix@|\${prefix}|" \
    -e "s|@LIBDIR@|\${prefix}/lib|; s|@libdir@|\${prefix}/lib|" \
    -e "s|@INCDIR@|\${prefix}/include|; s|@includedir@|\${prefix}/include|" \
    -e "s|@VERSION@|$version|; s|@PACKAGE_VERSION@|$version|; s|@PACKAGE@|$2|; s| >= @SDL_VERSION@||" \
    -e "s|@PC_REQUIRES@|${3:-}|; s|@PC_LIBS@||; s|@LIBS@||" "$1" >"$prefix/lib/pkgconfig/$2.pc"
}

# pkg-config sees only the libraries built here, never the machine's own.
web_cmake() {
  PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig emcmake cmake -S . -B web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$web_cflags" -DCMAKE_CXX_FLAGS="$web_cflags" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@"
  cmake --build web-build -j "$jobs"
  cmake --install web-build
}

# The SDL add-on libraries must find our SDL2, never the stand-in config in
# emscripten's sysroot that asks for its downloading port.
web_cmake_sdl_addon() {
  web_cmake -DSDL2_DIR="$prefix/lib/cmake/SDL2" "$@"
}

build_zlib() {
  # Its CMake file always adds a shared library as well; configure does not.
  CFLAGS="$web_cflags" emconfigure ./configure --static --prefix="$prefix"
  emmake make -j "$jobs" libz.a
  emmake make install
}

build_libpng() {
  web_cmake -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
}

build_libjpeg() {
  # CMake's type size check reads the compiled program, which emcc puts in a
  # .wasm beside the .js it looks at: the sizes are given instead.
  web_cmake -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
}

build_libdeflate() {
  # Only the library: its make install also builds the command-line programs.
  emmake make -j "$jobs" CC=emcc AR=emar CFLAGS="$web_cflags" DISABLE_SHARED=1 libdeflate.a
  install -D -m644 libdeflate.a "$prefix/lib/libdeflate.a"
  install -D -m644 libdeflate.h "$prefix/include/libdeflate.h"
  web_write_pc libdeflate.pc.in libdeflate
}

build_freetype() {
  web_cmake -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sqlite() {
  # The single-file source is generated by host tools (tclsh, lemon) and is
  # the same on every platform; only its compilation is cross.
  mkdir -p host-build
  (cd host-build && ../configure --disable-tcl --disable-readline >/dev/null && make sqlite3.c >/dev/null)
  local defines=(-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_ENABLE_FTS3
    -DSQLITE_ENABLE_RTREE -DSQLITE_USE_URI=1 -DSQLITE_SECURE_DELETE)
  # shellcheck disable=SC2086
  emcc $web_cflags "${defines[@]}" -c host-build/sqlite3.c -o sqlite3.o
  emar rcs libsqlite3.a sqlite3.o
  install -D -m644 libsqlite3.a "$prefix/lib/libsqlite3.a"
  install -D -m644 -t "$prefix/include" host-build/sqlite3.h src/sqlite3ext.h
  web_write_pc sqlite3.pc.in sqlite3
}

build_pugixml() {
  web_cmake -DPUGIXML_BUILD_TESTS=OFF
}

build_sdl2() {
  local threads=OFF
  [[ $web_cflags == *-pthread* ]] && threads=ON
  web_cmake -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS="$threads" -DSDL_ATOMIC="$threads"
  # SDL's inline JavaScript calls two runtime helpers that emcc links only
  # when asked to (its own port asks in the same way). Their names start
  # with a $, which no build tool passes on unharmed: emcc reads them from
  # a file instead.
  # shellcheck disable=SC2016 # emcc's names and a pkg-config variable, not shell ones
  printf '%s\n' '$autoResumeAudioContext' '$dynCall' >"$prefix/lib/sdl2-runtime-helpers.txt"
  # shellcheck disable=SC2016
  sed -i 's|^Libs:.*|& -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${libdir}/sdl2-runtime-helpers.txt|' \
    "$prefix/lib/pkgconfig/sdl2.pc"
}

build_sdl2_image() {
  web_cmake_sdl_addon -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF
  web_write_pc SDL2_image.pc.in SDL2_image "libpng16 libjpeg"
}

build_sdl2_ttf() {
  web_cmake_sdl_addon -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
  web_write_pc SDL2_ttf.pc.in SDL2_ttf freetype2
}

build_sdl2_mixer() {
  # MP3 through dr_mp3, which the source carries; the game plays nothing else.
  web_cmake_sdl_addon -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
  web_write_pc SDL2_mixer.pc.in SDL2_mixer
  # emcc reads -lSDL2_mixer as a request for its downloading port: the
  # archive is named by its path instead.
  # shellcheck disable=SC2016 # a pkg-config variable
  sed -i 's|-lSDL2_mixer|${libdir}/libSDL2_mixer.a|' "$prefix/lib/pkgconfig/SDL2_mixer.pc"
}

# --- The cache.

# pkg-config files name their folders relative to themselves, so the cache
# still works when it is moved or its folder is reached by another path. The
# libraries are static, so what each needs privately every program needs:
# plain pkg-config --libs (as CMake asks it) must list it.
web_libs_finish_pc_files() {
  local file
  for file in "$prefix"/lib/pkgconfig/*.pc; do
    awk -v absolute="$prefix" '
      /^prefix=/ { print "prefix=${pcfiledir}/../.."; next }
      { while ((at_path = index($0, absolute)) > 0)
          $0 = substr($0, 1, at_path - 1) "${prefix}" substr($0, at_path + length(absolute)) }
      /^(Requires|Libs)(\.private)?:/ {
        field = $0; sub(/:.*/, "", field); sub(/\.private/, "", field)
        value = $0; sub(/^[^:]*:/, "", value)
        merged[field] = merged[field] value
        if (!(field in at)) { at[field] = ++lines; text[lines] = "" }
        next
      }
      { text[++lines] = $0 }
      END {
        for (f in at) text[at[f]] = f ":" merged[f]
        for (i = 1; i <= lines; i++) print text[i]
      }' "$file" >"$file.new"
    mv "$file.new" "$file"
  done
}

# Prints what the key is made of, one "name version" a line.
web_libs_inputs() {
  local recipe name version
  dpkg-query -W -f='${Package} ${Version}\n' emscripten clang-14 lld-14 binaryen
  for recipe in "${web_libs_recipes[@]}"; do
    name=${recipe%% *}
    version=$(web_libs_candidate_version "$name")
    echo "$name $version"
  done
  echo "cflags $web_cflags"
  local functions=(web_upstream_version web_write_pc web_cmake web_cmake_sdl_addon web_libs_finish_pc_files)
  for recipe in "${web_libs_recipes[@]}"; do functions+=("${recipe#* }"); done
  echo "recipes $(declare -f "${functions[@]}" | sha256sum | cut -c1-16)"
}

# Builds one library: fetches its source into a scratch folder and runs its
# recipe there in a shell of its own (so that set -e holds in it), with the
# output in a log; records what it took.
web_libs_build_one() {
  local name=$1 recipe=$2 version=$3 scratch=$4 started source log=$prefix/logs/$1.log
  started=$(date +%s)
  mkdir -p "$scratch/$name"
  cd "$scratch/$name"
  source=$(web_libs_fetch_source "$name" "$version")
  web_libs_log "building $name ($(basename "$source"))"
  cd "$source"
  prefix=$prefix web_cflags=$web_cflags jobs=$jobs bash "$web_libs_script" --recipe "$recipe" >"$log" 2>&1 || {
    tail -n 30 "$log" >&2
    web_libs_log "$name failed; the whole log is $log"
    return 1
  }
  echo "$name $(dpkg-parsechangelog -l debian/changelog -S Version) $(($(date +%s) - started))s" \
    >>"$prefix/built.txt"
  cd "$scratch"
  rm -rf "${scratch:?}/$name"
}

# Builds every library into an empty $prefix; marks it complete at the end,
# so a build that was stopped half way is started again by the next run.
web_libs_build_all() {
  local inputs=$1 scratch recipe name
  rm -rf "$prefix"
  mkdir -p "$prefix/logs" "$prefix/lib/pkgconfig"
  echo "$inputs" >"$prefix/inputs.txt"
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/gem-web-libs.XXXXXX")
  # shellcheck disable=SC2064 # the folder is named now: the trap outlives this function
  trap "rm -rf '$scratch'" EXIT
  for recipe in "${web_libs_recipes[@]}"; do
    name=${recipe%% *}
    web_libs_build_one "$name" "${recipe#* }" "$(awk -v n="$name" '$1 == n { print $2 }' <<<"$inputs")" "$scratch"
  done
  web_libs_finish_pc_files
  touch "$prefix/complete"
}

# web_libs_main [--threads]: makes sure the prefix for this machine's packages
# exists and prints it. The key's lock is held while it builds, so two runs
# never build one key at once.
web_libs_main() {
  local threads=0
  [[ ${1:-} == --threads ]] && threads=1
  web_libs_install_host_tools
  web_libs_add_deb_src
  local web_cflags="-O2" kind=single jobs=${GEM_WEB_JOBS:-$(nproc)}
  ((threads)) && { web_cflags="-O2 -pthread"; kind=threads; }
  local inputs root=${GEM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gem-atelier/web-libs} prefix started
  inputs=$(web_libs_inputs)
  prefix=$root/$kind-$(sha256sum <<<"$inputs" | cut -c1-16)
  mkdir -p "$root"
  exec 9>"$prefix.lock"
  flock 9
  if [[ ! -f $prefix/complete ]]; then
    web_libs_log "building into $prefix (once for these package versions)"
    started=$(date +%s)
    web_libs_build_all "$inputs"
    web_libs_log "built in $(($(date +%s) - started)) s with -j $jobs"
  fi
  echo "$prefix"
}

# Debian's emscripten loads its JavaScript helpers (acorn) from Debian's node
# module folder, which a node from elsewhere does not search.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
web_libs_script=$(realpath "${BASH_SOURCE[0]}")

# web_libs_ensure [--threads]: for scripts that source this file. Runs the
# build in a shell of its own and sets GEM_WEB_LIBS to the prefix. A build
# against it passes PKG_CONFIG_LIBDIR=$GEM_WEB_LIBS/lib/pkgconfig (emcmake
# leaves pkg-config looking at the machine's own libraries) and
# -DCMAKE_FIND_ROOT_PATH=$GEM_WEB_LIBS.
web_libs_ensure() {
  GEM_WEB_LIBS=$(bash "$web_libs_script" "$@") || return 1
  export GEM_WEB_LIBS
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -euo pipefail
  shopt -s inherit_errexit
  if [[ ${1:-} == --recipe ]]; then
    "$2"
  else
    web_libs_main "$@"
  fi
fi
