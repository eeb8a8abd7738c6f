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
# The game's own lines go to the log in the data folder, not to the console.
grep -q "EnableGameMode: TeamBrawl" "$data/tolvern.log" || fail "no EnableGameMode line in the log"
! grep -q "EnableGameMode: TeamBrawl" "$data/err.log" || fail "the game's lines are on the console"
grep -n "MainMenuController.Start" "$data/tolvern.log" | head -1 | cut -d: -f1 > "$data/menu"
grep -n "EnableGameMode: TeamBrawl" "$data/tolvern.log" | head -1 | cut -d: -f1 > "$data/mode"
(($(cat "$data/menu") < $(cat "$data/mode"))) || fail "the button was pressed before the menu started"

# Each line of the game's log is stamped with the game time and the frame; a line said many
# times in a row is written once, followed by its count.
stamp='^(\[ *[0-9]+\.[0-9]{3} s +[0-9]+\] |  )'  # or a continuation line, indented under it
grep -vqE "$stamp" "$data/tolvern.log" && fail "unstamped log lines: $(grep -vE "$stamp" "$data/tolvern.log" | head -3)"
repeated=$(sed -E 's/^\[[^]]*\] //' "$data/tolvern.log" | uniq -d | head -3)
[[ -z "$repeated" ]] || fail "lines repeated in a row in the log: $repeated"

# A second run on the first run's store: the menu alone, no match started in it.
out=$(TOLVERN_DATA_DIR=$data "$APP" --seconds 3 2>"$data/err2.log") || fail "second run exit $?"
grep -qxF "[result] main menu reached; no match was started" <<<"$out" || fail "a menu-only run names a last mode: $(grep -F '[result]' <<<"$out")"

# Runs that cannot start say why in one line and exit non-zero, before any frame: game data
# that is not there (the mode's script is not blamed), --input given a folder, a new player's
# first session asked of a used save.
for dir in /nonexistent "$data/no-game-data"; do
  err=$(TOLVERN_DATA=$dir TOLVERN_DATA_DIR=$data "$APP" --mode team-brawl 2>&1 >/dev/null)
  code=$?
  ((code == 2)) || fail "missing game data $dir exit $code"
  [[ "$err" == "tolvern: the game data folder $dir (TOLVERN_DATA) does not exist" ]] || fail "missing game data $dir said: $err"
done
mkdir "$data/empty-game-data"
err=$(TOLVERN_DATA=$data/empty-game-data TOLVERN_DATA_DIR=$data "$APP" 2>&1 >/dev/null)
code=$?
((code == 2)) || fail "empty game data exit $code"
[[ "$err" == "tolvern: the game data folder $data/empty-game-data (TOLVERN_DATA) has no core/GameSettings.json" ]] ||
  fail "empty game data said: $err"
err=$(TOLVERN_DATA_DIR=$data "$APP" --input "$SRC/data/input" 2>&1 >/dev/null)
code=$?
((code == 2)) || fail "--input folder exit $code"
[[ "$err" == "tolvern: input script '$SRC/data/input' is a folder; --input takes a script file" ]] || fail "--input folder said: $err"
err=$(TOLVERN_DATA_DIR=$data timeout 60 "$APP" --mode first-session --seed 3 2>&1 >/dev/null)
code=$?
((code == 2)) || fail "first session on a used save exit $code"
[[ $(wc -l <<<"$err") == 1 && "$err" == *"needs a fresh save"*"$data/prefs.db"* ]] || fail "first session on a used save said: $err"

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
# A whole team brawl from the menu to its result: exit 0, a result line with the territory and
# the winner, and the plaza's final mask written as a PNG with paint on it.
out=$(TOLVERN_DATA_DIR=$data "$APP" --mode team-brawl --out "$data/masks" 2>"$data/brawl.log") ||
  fail "team brawl exit $?: $(tail -n 5 "$data/brawl.log")"
grep -qE '^\[result\] TeamBrawl: (win|loss), reason (more_paint|less_paint|destroy_all_towers|player_tower_destroyed)$' <<<"$out" ||
  fail "no team-brawl result in: $(grep -F '[result]' <<<"$out")"
grep -qE '^\[result\] territory Team1 [0-9.]+%, Team2 [0-9.]+%, Team3 [0-9.]+%, Team4 [0-9.]+%$' <<<"$out" || fail "no territory line"
grep -qE '^\[result\] winner Team[1-4]$' <<<"$out" || fail "no winner line"
mask="$data/masks/TeamBrawl_01__Platforms__Plaza.png"
[[ "$(head -c 8 "$mask" | od -An -tx1 | tr -d ' \n')" == "89504e470d0a1a0a" ]] || fail "no PNG at $mask"
grep -qE '^\[mask\] TeamBrawl_01/Platforms/Plaza -> .* \(([1-9][0-9]*|0\.[0-9]*[1-9])[0-9.]*% of its texels painted\)$' <<<"$out" ||
  fail "the plaza's mask holds no paint: $(grep -F 'Plaza' <<<"$out")"

# The match's log says a line its bots repeat once, with the count after it.
repeated=$(sed -E 's/^\[[^]]*\] //' "$data/tolvern.log" | uniq -d | head -3)
[[ -z "$repeated" ]] || fail "lines repeated in a row in the match's log: $repeated"
grep -qE '^\[ *[0-9]+\.[0-9]{3} s +[0-9]+\] \(the line above, [0-9]+ times in all\)$' "$data/tolvern.log" ||
  fail "no repeat count in the match's log"

# Offline, the team brawl leaves at its end instead: still a result, with the reason.
out=$(TOLVERN_DATA_DIR=$data "$APP" --mode team-brawl --offline 2>/dev/null) || fail "offline team brawl exit $?"
grep -qxF "[result] TeamBrawl: loss, reason no_connection" <<<"$out" || fail "no offline result in: $(grep -F '[result]' <<<"$out")"

# A control the scene hides (the match HUD's canvas is off in the menu) fails the run by name.
TOLVERN_DATA_DIR=$data "$APP" --input-line "2.5 click Bootstrap/LevelCanvas" >/dev/null 2>"$data/hidden.log"
code=$?
((code == 1)) || fail "hidden control exit $code"
grep -q "element 'Bootstrap/LevelCanvas' is hidden" "$data/hidden.log" || fail "no line for the hidden control"

# A mode run that runs out of game time before a result says so and fails.
out=$(TOLVERN_DATA_DIR=$data "$APP" --mode team-brawl --seconds 4 2>/dev/null)
code=$?
((code == 1)) || fail "short mode run exit $code"
grep -qF "[result] no result was reached in 4 s of game time" <<<"$out" || fail "no line for the missing result: $out"

# Options that cannot run: an unknown mode, a bad script line inside a repeat block.
TOLVERN_DATA_DIR=$data "$APP" --mode capture-the-flag >/dev/null 2>"$data/mode.log"
code=$?
((code == 2)) || fail "unknown mode exit $code"
grep -q "unknown mode 'capture-the-flag'" "$data/mode.log" || fail "no line for the unknown mode"
TOLVERN_DATA_DIR=$data "$APP" --input-line "$(printf '1 repeat 3 1\n0 tap 1 1')" >/dev/null 2>"$data/block.log"
code=$?
((code == 2)) || fail "open repeat exit $code"
grep -q "repeat without end" "$data/block.log" || fail "no line for the open repeat block"
# The command line: --help on stdout with exit 0, a bad value or an --out folder that cannot be
# made on stderr with exit 2, before any frame.
help=$("$APP" --help 2>/dev/null) || fail "--help exit $?"
for part in --mode= --log --version TOLVERN_DATA_DIR "Exit status"; do
  grep -qF -- "${part%=}" <<<"$help" || fail "--help does not mention $part"
done
[[ "$("$APP" --version)" == tolvern\ * ]] || fail "no version line"
err=$(TOLVERN_DATA_DIR=$data "$APP" --seconds=-1 2>&1 >/dev/null)
code=$?
((code == 2)) || fail "--seconds=-1 exit $code"
grep -qF "'-1'" <<<"$err" || fail "the bad value is not named: $err"
err=$(TOLVERN_DATA_DIR=$data "$APP" --mode team-brawl --out /dev/null/masks 2>&1 >/dev/null)
code=$?
((code == 2)) || fail "unwritable --out exit $code"
grep -qF "/dev/null/masks" <<<"$err" || fail "the --out folder is not named: $err"
# Nothing leaves the machine by default: the geo-IP look-up is answered by the app's own
# stand-in, so no request fails for want of a network.
! grep -q "geo-IP request failed" "$data/err.log" || fail "the geo-IP look-up left the machine: $(grep geo-IP "$data/err.log")"

# A level document that does not load: the result line says which and why, exit 1.
cp -r "$SRC/data" "$data/gamedata"
printf 'garbage\n' >"$data/gamedata/levels/TeamBrawl_01.json"
out=$(TOLVERN_DATA=$data/gamedata TOLVERN_DATA_DIR=$data "$APP" --mode team-brawl 2>/dev/null)
code=$?
((code == 1)) || fail "broken level exit $code"
grep -qxF "[result] level TeamBrawl_01 could not be loaded: not a JSON document at line 1" <<<"$out" ||
  fail "no line for the broken level: $(grep -F '[result]' <<<"$out")"
echo "app_main_job: ok"
