#!/usr/bin/env bash
# The level balance table: the autoplay bot plays every level of the scene list once per seed,
# each run starting at that level from a save written for it (the bonus level of that index
# already played, so the level itself is what plays; a boss level's offer is accepted), and the
# table gives per level its kind, the bot's win rate, mean game seconds and mean passes.
# With --bonus the bonus level is played at the bonus indices as well (it always ends in a
# win; its row shows the coins taken when the report carries them).
#
# Usage: scripts/balance.sh [SEEDS] [FIRST LAST] [--bonus]
#   SEEDS        seeds 1..SEEDS for every level (default 50)
#   FIRST LAST   level indices to play (default: every scene of the list, 0 to count-1)
#   BRISKO       the binary (default build/dev/app/brisko, built with the dev preset if missing)
#   JOBS         runs at once (default 6)
#   OUT          folder kept with every run's report line (default: a temporary one, removed)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bonus=0
pos=()
for arg in "$@"; do
    if [ "$arg" = --bonus ]; then bonus=1; else pos+=("$arg"); fi
done
seeds=${pos[0]:-50}
brisko=${BRISKO:-$root/build/dev/app/brisko}
jobs=${JOBS:-6}
if [ ! -x "$brisko" ]; then
    (cd "$root" && cmake --preset dev >/dev/null && cmake --build --preset dev --target brisko)
fi
count=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['fields']['levels']))" \
    "$root/content/assets/managers/ScenesManager.json")
first=${pos[1]:-0}
last=${pos[2]:-$((count - 1))}

out=${OUT:-}
if [ -z "$out" ]; then
    out=$(mktemp -d /tmp/brisko-balance-XXXXXX)
    trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
rm -f "$out"/runs.jsonl

# One run: level index, seed, whether the bonus level of that index is played.
run_one() {
    local index=$1 seed=$2 bonus=$3 data
    data=$(mktemp -d "$out/run-XXXXXX")
    local played=$index
    [ "$bonus" = 1 ] && played=$((index - 1))
    echo "{\"General\": {\"VERSION\": 0, \"CurrentLevel\": $index, \"CurrentBonusLevel\": $played}}" |
        "$brisko" --write-save "$data/brisko.dat"
    "$brisko" --headless --seed "$seed" --data-dir "$data" --autoplay 1 \
        --autoplay-report "$data/report.jsonl" >"$data/log.txt" 2>&1 || true
    local line
    line=$(grep -m1 '"result"' "$data/report.jsonl" 2>/dev/null || true)
    [ -n "$line" ] || line='{"result":"stalled"}'
    echo "{\"start\":$index,\"seed\":$seed,\"bonusRun\":$bonus,\"run\":$line}" >>"$out/runs.jsonl"
    rm -rf "$data"
}
export -f run_one
export brisko out

{
    for index in $(seq "$first" "$last"); do
        for seed in $(seq 1 "$seeds"); do echo "$index $seed 0"; done
    done
    if [ "$bonus" = 1 ]; then
        for index in $(seq "$first" "$last"); do
            python3 -c "
import json,sys
t=json.load(open(sys.argv[1]))['fields']
i,f,c=int(sys.argv[2]),t.get('firstBonusLevelIndex',6),t.get('bonusLevelCycle',5)
d=i-f
sys.exit(0 if i>0 and (d if c==0 else d-int(d/c)*c)==0 else 1)" \
                "$root/content/assets/tunables/GeneralGameplayManager.json" "$index" || continue
            for seed in $(seq 1 "$seeds"); do echo "$index $seed 1"; done
        done
    fi
} | xargs -P "$jobs" -n 3 bash -c 'run_one "$0" "$1" "$2"'

python3 - "$out/runs.jsonl" "$root/content/assets/managers/ScenesManager.json" \
    "$root/content/assets/tunables/GeneralGameplayManager.json" <<'PY'
import json, sys
runs = [json.loads(l) for l in open(sys.argv[1])]
scenes = json.load(open(sys.argv[2]))['fields']
levels = scenes['levels']
bonuses = scenes.get('bonusLevels') or [scenes['bonusLevel']]
cycle = json.load(open(sys.argv[3]))['fields'].get('bonusLevelCycle', 5)
rows = {}
for r in runs:
    rows.setdefault((r['start'], r['bonusRun']), []).append(r['run'])
print('| index | scene | kind | runs | win rate | mean s | mean passes | stalled |')
print('|---|---|---|---|---|---|---|---|')
for (index, bonus), rs in sorted(rows.items()):
    played = [x for x in rs if x.get('result') in ('won', 'lost')]
    kinds = sorted({x.get('kind', '?') for x in played}) or ['?']
    number = index // cycle if cycle > 0 else 0
    scene = (bonuses[number % len(bonuses)] if bonus else levels[index % len(levels)]).rsplit('/', 1)[-1]
    n = len(played)
    rate = sum(x['result'] == 'won' for x in played) / n if n else 0
    secs = sum(x.get('seconds', 0) for x in played) / n if n else 0
    passes = sum(x.get('passes', 0) for x in played) / n if n else 0
    extra = ''
    if bonus and n and 'coins' in played[0]:
        extra = ' (coins %.1f)' % (sum(x.get('coins', 0) for x in played) / n)
    print('| %d | %s | %s | %d | %.0f%%%s | %.1f | %.1f | %d |' % (
        index, scene, '/'.join(kinds), len(rs), rate * 100, extra, secs, passes, len(rs) - n))
PY
