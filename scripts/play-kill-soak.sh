#!/usr/bin/env bash
# Crash-safety soak of the save file during play: the game is autoplayed and killed with SIGKILL
# N times, at random moments and a moment after a save began, and after every kill the save file
# must decode and be the state before the interrupted write or the last one written whole. The
# same test runs 20 kills in the regular test suite.
#
# Usage: scripts/play-kill-soak.sh N [SEED]
#   BUILD_DIR  build folder to use (default: build/dev, configured with the dev preset if needed)
set -euo pipefail

kills=${1:?usage: $0 KILLS [SEED]}
seed=${2:-$RANDOM}
source "$(dirname "$0")/lib/ensure-build.sh"
ensure_build e2e_tests brisko

echo "play kill soak: $kills kills, seed $seed"
BRISKO_PLAY_KILLS=$kills BRISKO_PLAY_KILL_SEED=$seed \
    "$build/tests/e2e/e2e_tests" --gtest_filter='PlayKill.*'
