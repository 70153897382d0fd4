#!/usr/bin/env bash
# Crash-safety soak of the save file: a writer saving two alternating documents in a loop is
# killed with SIGKILL N times at random moments, and after every kill the save file must decode
# to one of the two documents. The same test runs 200 kills in the regular test suite.
#
# Usage: scripts/save-kill-soak.sh N [SEED]
#   BUILD_DIR  build folder to use (default: build/dev, configured with the dev preset if needed)
set -euo pipefail

kills=${1:?usage: $0 KILLS [SEED]}
seed=${2:-$RANDOM}
source "$(dirname "$0")/lib/ensure-build.sh"
ensure_build savefile_tests save_kill_writer

echo "save kill soak: $kills kills, seed $seed"
BRISKO_SAVE_KILLS=$kills BRISKO_SAVE_KILL_SEED=$seed \
    "$build/tests/savefile/savefile_tests" --gtest_filter='SaveKill.*'
