#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to brisko (see brisko --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target brisko
exec ./build/dev/app/brisko "$@"
