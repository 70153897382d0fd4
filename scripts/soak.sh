#!/usr/bin/env bash
# Soak of the whole game: N autoplayed levels in one process of the sanitizer build. Passes when
# the run ends by itself with no sanitizer report and its resident memory grows by less than
# SOAK_MAX_GROWTH_KB from the baseline level to the last one. The resident memory is sampled from
# /proc at every level's progress line; the samples go to rss.tsv (level, seconds, kB) in the
# work folder.
#
# Usage: scripts/soak.sh N [SEED]
#   BUILD_DIR           build folder (default: build/asan, configured with the asan preset)
#   SOAK_BUILD_TYPE     build type when BUILD_DIR is configured here (default: Debug;
#                       RelWithDebInfo keeps the sanitizers and plays about three times faster,
#                       which a run of thousands of levels wants)
#   SOAK_DIR            work folder for the data folder, output and samples (default: a
#                       temporary folder, removed after a passing run)
#   SOAK_BASELINE       level whose memory is the baseline (default: 100, or the middle level
#                       of a run of fewer than 200 levels)
#   SOAK_MAX_GROWTH_KB  allowed growth from the baseline (default: 5120)
#   SOAK_SAVE           save document (JSON) the run starts from (default:
#                       examples/save-level-5.json, past the tutorial; empty for a fresh start)
set -euo pipefail

levels=${1:?usage: $0 LEVELS [SEED]}
seed=${2:-$RANDOM}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/asan}
maxGrowth=${SOAK_MAX_GROWTH_KB:-5120}
if ! [[ $levels =~ ^[1-9][0-9]*$ ]]; then
    echo "soak: FAIL: the number of levels must be a positive integer, not '$levels'" >&2
    exit 2
fi
if [ "$levels" -ge 200 ]; then baseline=${SOAK_BASELINE:-100}; else baseline=${SOAK_BASELINE:-$(((levels + 1) / 2))}; fi

if [ ! -f "$build/build.ninja" ]; then
    if [ -z "${BUILD_DIR:-}" ]; then
        (cd "$root" && cmake --preset asan >/dev/null)
    else
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${SOAK_BUILD_TYPE:-Debug}" \
            -DBRISKO_SANITIZE=ON -DBRISKO_DEV_BUILD=ON -DBRISKO_TESTS=OFF -DBRISKO_BENCH=OFF \
            -DBRISKO_DEBUG_LINES=ON >/dev/null
    fi
fi
cmake --build "$build" --target brisko >/dev/null

work=${SOAK_DIR:-}
if [ -z "$work" ]; then
    work=$(mktemp -d "${TMPDIR:-/tmp}/brisko-soak-XXXXXX")
    removeWork=1
else
    mkdir -p "$work"
    removeWork=0
fi
data="$work/data"
rm -rf "$data" "$work/out.txt" "$work/err.txt" "$work/rss.tsv" "$work/fifo"
mkfifo "$work/fifo"
save=${SOAK_SAVE-$root/examples/save-level-5.json}
if [ -n "$save" ]; then
    "$build/app/brisko" --write-save "$data/brisko.dat" <"$save" >/dev/null 2>"$work/err.txt" ||
        { cat "$work/err.txt" >&2; echo "soak: FAIL: cannot write the save $save" >&2; exit 1; }
fi

echo "soak: $levels levels, seed $seed, from ${save:-a fresh start}, baseline level $baseline, work folder $work"
# A small quarantine keeps the sanitizer's own holding of freed memory from looking like growth;
# leaks are still reported at the end of the run.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
start=$(date +%s)
"$build/app/brisko" --headless --seed "$seed" --data-dir "$data" --autoplay "$levels" \
    --autoplay-report "$work/report.jsonl" >"$work/fifo" 2>"$work/err.txt" &
pid=$!
played=0
# Every progress line gets the process's resident memory at that moment.
while IFS= read -r line; do
    printf '%s\n' "$line" >>"$work/out.txt"
    if [[ $line =~ ^autoplay:\ level\ ([0-9]+)/ ]]; then
        played=${BASH_REMATCH[1]}
        rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
        printf '%s\t%s\t%s\n' "$played" "$(($(date +%s) - start))" "${rss:-0}" >>"$work/rss.tsv"
        if [ -t 1 ]; then printf '\rsoak: level %s/%s, %s kB' "$played" "$levels" "$rss"; fi
    fi
done <"$work/fifo"
status=0
wait "$pid" || status=$?
[ -t 1 ] && echo
rm -f "$work/fifo"
elapsed=$(($(date +%s) - start))

fail() {
    echo "soak: FAIL: $*" >&2
    echo "soak: output, errors and samples kept in $work" >&2
    exit 1
}

reports=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/err.txt" || true)
if [ "$reports" -gt 0 ]; then
    grep -m 5 -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/err.txt" >&2
    fail "$reports sanitizer reports after $played of $levels levels"
fi
if [ "$status" -ne 0 ]; then
    tail -n 5 "$work/err.txt" >&2
    fail "brisko exited with status $status after $played of $levels levels"
fi
if [ "$played" -ne "$levels" ]; then fail "only $played of $levels levels were played"; fi

first=$(awk -F'\t' -v b="$baseline" '$1 == b {print $3}' "$work/rss.tsv")
last=$(awk -F'\t' 'END {print $3}' "$work/rss.tsv")
peak=$(awk -F'\t' 'BEGIN {m = 0} $3 > m {m = $3} END {print m}' "$work/rss.tsv")
growth=$((last - first))
echo "soak: $levels levels in $elapsed s; resident memory at level $baseline $first kB," \
    "at level $levels $last kB (growth $growth kB, allowed $maxGrowth kB), peak sample $peak kB"
if [ "$growth" -ge "$maxGrowth" ]; then
    fail "resident memory grew by $growth kB from level $baseline to level $levels"
fi
echo "soak: PASS"
if [ "$removeWork" -eq 1 ]; then rm -rf "$work"; fi
