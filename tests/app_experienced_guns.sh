#!/usr/bin/env bash
# A team brawl on a save with many levels played: the stored count is set before the menu, the
# bots take the guns of their band, and the match still ends in a result that lists the shots
# of more than the pistol, the shotgun among them.
# Usage: tests/app_experienced_guns.sh <tolvern binary>
set -uo pipefail
APP=$1
fail() { echo "app_experienced_guns: $*" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

out=$(TOLVERN_DATA_DIR=$data "$APP" --mode team-brawl --levels-played 30 --seed 7 2>"$data/err.log") ||
  fail "exit $?: $out $(tail -n 5 "$data/err.log")"
printf '%s\n' "$out" | grep -q '^\[setup\] 30 levels played stored in the save$' || fail "the count was not stored: $out"
printf '%s\n' "$out" | grep -Eq '^\[result\] TeamBrawl: (win|loss), reason ' || fail "no result in: $out"
shots=$(printf '%s\n' "$out" | grep '^\[result\] shots fired by gun: ') || fail "no shots line in: $out"
[[ $shots == *"ShotGun "* && $shots == *"MachineGun "* ]] || fail "the band's guns did not fire: $shots"
exit 0
