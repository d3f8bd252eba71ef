#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it. Arguments go to
# slowfire (try --help). With no display it plays itself headless for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=${SLOWFIRE_BUILD_DIR:-build-release}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" --target slowfire
exec "$build_dir/app/slowfire" "$@"
