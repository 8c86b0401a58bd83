# Shared by the play and test scripts: one place that knows how to configure
# and build a tree. Sourced, not run.
export JAVA_HOME="${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}"
# The compiler cache lives outside the clone, beside the browser libraries'
# cache, so that a fresh clone on the same machine (as CI makes) finds what an
# earlier one compiled; CCACHE_DIR picks another folder. Paths under the clone
# are hashed relative to it, and its folder is left out of the hash and of
# what the objects record (__FILE__, debug information), so that a clone in
# another folder hits too.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/gem-atelier/ccache}"
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true

clone_path_map="-ffile-prefix-map=$PWD/="

# configure_tree DIR [cmake options...]: configures DIR with Ninja and ccache.
# Unity builds: each target compiles its sources in batches of 16 files, so
# the shared headers (the standard library, SDL, GoogleTest) are parsed once a
# batch instead of once a file. That takes under half the compile time of a
# fresh tree; a file-by-file tree (plain cmake) still builds the same code.
configure_tree() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_FLAGS_INIT="$clone_path_map" \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 "$@" >/dev/null
}

# configure_and_build DIR [cmake options...]: configures DIR and builds all of it.
configure_and_build() {
  configure_tree "$@"
  cmake --build "$1"
}
