#!/usr/bin/env bash
# The tutorial through the headless app: from the main menu's mode choice the player walks the
# course with the bundled script, its five stages start and end in order, the tower's fall
# wins it, and the result screen's next button marks it done, saves and leads on (offline: to
# the menu).
# Usage: tests/app_tutorial.sh <tolvern binary>
set -uo pipefail
APP=$1
fail() { echo "app_tutorial: $*" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

steps=("started 1 move_player" "done 2 move_player" "started 3 kill_enemy" "done 4 kill_enemy" "started 5 swim"
       "done 6 swim" "started 7 fill_turret" "done 8 fill_turret" "started 9 fill_tower" "done 10 fill_tower")
check_run() {  # <output> <where the next button leads>
  local out=$1 leads=$2 pos=0 n line
  for line in "${steps[@]}" "[result] Tutorial: win, reason tutorial_done" "[result] next button: tutorial done and saved, then $leads"; do
    n=$(printf '%s\n' "$out" | grep -nF -- "$line" | head -n1 | cut -d: -f1)
    [[ -n "$n" ]] || fail "missing '$line' in: $(grep -F -e '[tutorial]' -e '[result]' <<<"$out")"
    ((n > pos)) || fail "'$line' out of order"
    pos=$n
  done
  (($(grep -c '^\[tutorial\]' <<<"$out") == ${#steps[@]})) || fail "a stage reported twice: $(grep -F '[tutorial]' <<<"$out")"
  # Each stage reports the game time it took: walking the first stretch takes seconds.
  grep -qE '^\[tutorial\] done 2 move_player after [1-9][0-9]* s$' <<<"$out" ||
    fail "the first stage's time is missing: $(grep -F '[tutorial]' <<<"$out")"
}

# The course's two fights are duels the draw decides; from a fresh save the bundled script wins
# them with seed 3 (not with every seed).
out=$(TOLVERN_DATA_DIR=$data "$APP" --mode tutorial --seed 3 2>"$data/err.log") || fail "exit $?: $(grep -F '[result]' <<<"$out")"
check_run "$out" "mode TeamBrawlOffMode"
grep -q "EnableGameMode: Tutorial" "$data/tolvern.log" || fail "the tutorial was not started from the menu"

# Offline the next button leads to the menu; the tutorial is still marked done and saved.
rm -rf "$data"/*
out=$(TOLVERN_DATA_DIR=$data "$APP" --mode tutorial --seed 3 --offline 2>"$data/err.log") || fail "offline exit $?: $(grep -F '[result]' <<<"$out")"
check_run "$out" "the main menu"
echo "app_tutorial: ok"
