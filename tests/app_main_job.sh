#!/usr/bin/env bash
# The headless app's main job and its failure exits, as CI checks them.
# Usage: tests/app_main_job.sh <tolvern binary> <source dir>
set -uo pipefail
APP=$1
SRC=$2
fail() { echo "app_main_job: $*" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The shipped script: loader lines in order, the menu, the battle button, exit 0.
out=$(TOLVERN_DATA_DIR=$data "$APP" --input "$SRC/data/input/battle.txt" 2>"$data/err.log") || fail "main job exit $?"
expected=("[loading] Load Shaders... 00%" "[loading] Bootstrap... 100%" "[loading] Bootstrap... 95%"
          "[analytics] battle_button_pressed" "[result] main menu reached; last mode TeamBrawl")
pos=0
for line in "${expected[@]}"; do
  n=$(printf '%s\n' "$out" | grep -nF -- "$line" | head -n1 | cut -d: -f1)
  [[ -n "$n" ]] || fail "missing '$line' in: $out"
  ((n > pos)) || fail "'$line' out of order in: $out"
  pos=$n
done
grep -q "EnableGameMode: TeamBrawl" "$data/err.log" || fail "no EnableGameMode line"
grep -n "MainMenuController.Start" "$data/err.log" | head -1 | cut -d: -f1 > "$data/menu"
grep -n "EnableGameMode: TeamBrawl" "$data/err.log" | head -1 | cut -d: -f1 > "$data/mode"
(($(cat "$data/menu") < $(cat "$data/mode"))) || fail "the button was pressed before the menu started"

# A second run on the first run's store.
TOLVERN_DATA_DIR=$data "$APP" --input "$SRC/data/input/battle.txt" >/dev/null 2>"$data/err2.log" || fail "second run exit $?"

# A bad script line: its number and exit 2, before any frame.
TOLVERN_DATA_DIR=$data "$APP" --input-line "1 tap 10" >/dev/null 2>"$data/bad.log"
code=$?
((code == 2)) || fail "bad line exit $code"
grep -q "tap needs x y" "$data/bad.log" || fail "no message for the bad line"

# A click on an element that is not there fails the run.
TOLVERN_DATA_DIR=$data "$APP" --input-line "2.5 click MainMenu/Canvas/NoSuchButton" >/dev/null 2>"$data/miss.log"
code=$?
((code == 1)) || fail "missing element exit $code"
grep -q "is missing or inactive" "$data/miss.log" || fail "no line for the missing element"
echo "app_main_job: ok"
