#!/usr/bin/env bash
# A whole deathmatch through the headless app: from the main menu's mode choice, bots with
# pistols play it to a team's eighth kill; the result is a win or a loss with its reason and the
# four teams' scores, one of them 8; its level_start and level_finish reports name the level
# and the gun.
# Usage: tests/app_deathmatch.sh <tolvern binary>
set -uo pipefail
APP=$1
fail() { echo "app_deathmatch: $*" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

out=$(TOLVERN_DATA_DIR=$data "$APP" --mode deathmatch --seed 1 2>"$data/err.log") || fail "exit $?: $out"
printf '%s\n' "$out" | grep -Eq '^\[result\] Deathmatch: (win, reason team_win|loss, reason team_lose)$' ||
  fail "no deathmatch result in: $out"
scores=$(printf '%s\n' "$out" | grep '^\[result\] scores ') || fail "no scores in: $out"
[[ $scores =~ ^\[result\]\ scores\ Team1\ ([0-9]+),\ Team2\ ([0-9]+),\ Team3\ ([0-9]+),\ Team4\ ([0-9]+)$ ]] ||
  fail "scores not as expected: $scores"
eights=0
for s in "${BASH_REMATCH[@]:1}"; do
  ((s <= 8)) || fail "a score above the target: $scores"
  ((s == 8)) && eights=$((eights + 1))
done
((eights == 1)) || fail "not exactly one team at 8: $scores"
# Its start and finish reports name the level and the gun, as every mode's do.
printf '%s\n' "$out" | grep -Eq '^\[analytics\] level_start level_number=[0-9]+ level_count=[0-9]+ level_loop=1 level_name=deathmatch weapon_name=Pistol$' ||
  fail "no deathmatch level_start report in: $out"
printf '%s\n' "$out" | grep -Eq '^\[analytics\] level_finish level_number=[0-9]+ level_count=[0-9]+ level_loop=1 level_name=deathmatch .* weapon_name=Pistol ' ||
  fail "the deathmatch's level_finish report lacks its level or gun: $out"
grep -q "EnableGameMode: Deathmatch" "$data/tolvern.log" || fail "the deathmatch was not started from the menu"
grep -q "Player Team \(Win\|Lose\)" "$data/tolvern.log" || fail "no match end sequence"
exit 0
