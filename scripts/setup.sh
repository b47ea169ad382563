#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what a fresh Debian machine lacks and builds the suite.
# Usage: scripts/setup.sh BUILD_DIR [extra cmake arguments]
set -euo pipefail

packages=(cmake g++ make qt6-base-dev qt6-translations-l10n libgl-dev libvulkan-dev
          libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev poppler-utils
          ${KULCS_EXTRA_PACKAGES:-})

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=$1; shift
cmake -S "$root" -B "$root/$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >/dev/null
cmake --build "$root/$build" -j"$(nproc)" ${KULCS_BUILD_TARGET:+--target "$KULCS_BUILD_TARGET"}
