#!/usr/bin/env bash
# Installs what Slowfire needs to build, test and run on Debian 12. Skips what is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri libglx-mesa0 libimgui-dev libstb-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
  # The HUD's typeface, DejaVu Sans, read from the distribution's font folder.
  fonts-dejavu-core
  # The window tests draw through Mesa's software OpenGL (llvmpipe) on their own Xvfb;
  # xauth is for xvfb-run by hand.
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
