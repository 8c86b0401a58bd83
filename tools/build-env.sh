# Shared by the play and test scripts: one place that knows how to configure
# and build a tree. Sourced, not run.
export JAVA_HOME="${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/.ccache}"

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
  cmake --build "$dir"
}
