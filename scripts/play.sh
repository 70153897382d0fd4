#!/usr/bin/env bash
# Builds the game as it ships (the release build: optimised, log off) and starts it in a window.
# Extra arguments go to brisko (see brisko --help). Tests and development use the dev build.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target brisko
exec ./build/release/app/brisko "$@"
