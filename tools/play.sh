#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it.
# Extra arguments go to the game (see `gem-atelier --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
source tools/build-env.sh
configure_and_build build/release -DCMAKE_BUILD_TYPE=Release
exec build/release/app/gem-atelier "$@"
