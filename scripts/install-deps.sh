#!/usr/bin/env bash
# Installs the Debian packages Brisko builds and runs with. Idempotent: when every package is
# already present it only checks and returns, so the README commands and CI can call it each time.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache lld
  clang clang-format libclang-rt-14-dev
  nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev
  libgl1-mesa-dri libegl-mesa0 libegl1 libgles-dev libegl-dev
  libfreetype-dev fonts-wqy-microhei libpng-dev
  libbullet-dev librecast-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
