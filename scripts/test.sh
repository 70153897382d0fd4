#!/usr/bin/env bash
# Builds and runs every test: the development build, then the same suite under AddressSanitizer
# and UndefinedBehaviorSanitizer. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs=$(nproc)
# Compiler cache hits regardless of the checkout's location (see CMakeLists.txt).
export CCACHE_BASEDIR="$PWD"
# Includes and target links only point down the layers of tools/layers.txt.
echo "== layer check"
python3 tools/check_layers.py
# CI needs file and line in failures, not full debug information: line tables build faster.
extra=()
if [ "${CI:-}" = "true" ]; then extra=(-DBRISKO_DEBUG_LINES=ON); fi
for preset in dev asan; do
  echo "== $preset build"
  cmake --preset "$preset" "${extra[@]}" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  if [ "$preset" = dev ]; then
    echo "== content check"
    build/dev/app/brisko --check-content
  fi
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
# A few autoplayed levels in one sanitizer-build process. Memory growth over so few levels is
# mostly the first loads of each scene, so only a gross leak fails here; the 5 MB limit holds
# for long runs (scripts/soak.sh 10000).
echo "== short soak"
SOAK_MAX_GROWTH_KB=32768 ./scripts/soak.sh 4 1
