#!/usr/bin/env bash
# The suite built with clang instead of GCC, into build-clang: installs clang if missing,
# then runs scripts/test.sh with it. Arguments go to CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! dpkg-query -W -f='${Status}' clang 2>/dev/null | grep -q "install ok installed"; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends clang
fi
export CXX=clang++
export SLOWFIRE_BUILD_DIR=${SLOWFIRE_BUILD_DIR:-build-clang}
exec bash scripts/test.sh "$@"
