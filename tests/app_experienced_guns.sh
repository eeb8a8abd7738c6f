#!/usr/bin/env bash
# A team brawl on a save with many levels played: the stored count is set before the menu, the
# bots take the guns of their band, and the match still ends in a result that lists the shots
# of every gun of the widest band's table: the pistol's stream aside, each of the other seven
# fired at least once.
# Usage: tests/app_experienced_guns.sh <tolvern binary>
set -uo pipefail
APP=$1
fail() { echo "app_experienced_guns: $*" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Which guns a match's twenty bots draw from the band is the seed's luck, so three seeded
# matches are played: every gun of the band fires in at least one of them.
all_shots=""
for seed in 1 2 3; do
  rm -rf "$data"/*
  out=$(TOLVERN_DATA_DIR=$data "$APP" --mode team-brawl --levels-played 30 --seed $seed 2>"$data/err.log") ||
    fail "exit $?: $out $(tail -n 5 "$data/err.log")"
  printf '%s\n' "$out" | grep -q '^\[setup\] 30 levels played stored in the save$' || fail "the count was not stored: $out"
  printf '%s\n' "$out" | grep -Eq '^\[result\] TeamBrawl: (win|loss), reason ' || fail "no result in: $out"
  shots=$(printf '%s\n' "$out" | grep '^\[result\] shots fired by gun: ') || fail "no shots line in: $out"
  all_shots+="$shots"$'\n'
  grep -q 'The gun pool has no' "$data/err.log" <(printf '%s\n' "$out") && fail "a gun type is missing from the pool"
done
for gun in MachineGun SniperRifle Bazooka Bloblobber GrenadeGun AutomaticRifle ShotGun; do
  [[ $all_shots == *"$gun "* ]] || fail "the band's $gun did not fire in any of the matches: $all_shots"
done
exit 0
