#!/bin/bash
# Installs the Debian 12 packages that building, running and testing kerfstudio need.
# Safe to run repeatedly: apt-get skips what is already there.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(
  cmake ninja-build ccache g++ clang libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev
  libfreetype-dev libfontconfig-dev fontconfig
  libcups2-dev cups-daemon cups-client
  libxml2-dev
  libpoppler-glib-dev libcairo2-dev ghostscript poppler-utils
  libpolyclipping-dev
  libpotrace-dev potrace
  libsane-dev sane-utils libsane1
  dpkg-dev file
  fonts-dejavu-core fonts-arphic-gkai00mp fonts-arphic-gbsn00lp
  xvfb xauth x11-apps
  python3
  python3-numpy python3-skimage python3-pil python3-freetype nodejs
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq
  apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}" >/dev/null
fi
# Pinned input of the stroke-font generator; its regeneration test skips without it.
if [ ! -d "$(dirname "$0")/../generators/strokefont/node_modules/hanzi-writer-data" ]; then
  # Some nodejs builds carry npm themselves and conflict with Debian's npm package.
  command -v npm >/dev/null ||
    apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends npm >/dev/null || true
  (cd "$(dirname "$0")/../generators/strokefont" && npm ci --no-audit --no-fund --silent) ||
    echo "install-deps: npm ci in generators/strokefont failed; stroke-font regeneration tests will skip" >&2
fi
