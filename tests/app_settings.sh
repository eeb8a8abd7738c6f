#!/usr/bin/env bash
# The settings through the headless app and its real store: the bundled settings script's
# choices are there on the next run; a run killed (-9) right after a switch keeps the switch;
# a stored country code the game cannot know starts as the default with a line.
# Usage: tests/app_settings.sh <tolvern binary> <source dir>
set -uo pipefail
APP=$1
SRC=$2
fail() { echo "app_settings: $*" >&2; exit 1; }
work=$(mktemp -d)
runner=
trap '[[ -n "$runner" ]] && kill -9 "$runner" 2>/dev/null; rm -rf "$work"' EXIT
# The store keeps keys and texts as blobs.
stored() { sqlite3 "$1/prefs.db" "SELECT CAST(value AS TEXT) FROM prefs WHERE key = CAST('SettingsSave' AS BLOB)" 2>/dev/null; }

# The bundled script, then a second run that only starts.
TOLVERN_DATA_DIR=$work/a "$APP" --input "$SRC/data/input/settings.txt" --seconds 10 >"$work/a1.out" 2>"$work/a1.err" ||
    fail "scripted run exit $?: $(cat "$work/a1.err")"
grep -qF "[open-url] https://" "$work/a1.out" || fail "the terms page was not printed: $(cat "$work/a1.out")"
TOLVERN_DATA_DIR=$work/a "$APP" --seconds 3 >"$work/a2.out" 2>"$work/a2.err" || fail "second run exit $?"
grep -qF "[settings] country jp, language ja, volume 1, vibration off, name 玩家" "$work/a2.out" ||
    fail "the second run does not show the choices: $(grep settings "$work/a2.out")"
if grep -E '\[error\]|\[exception\]' "$work/a1.err" "$work/a2.err"; then fail "errors in the runs"; fi

# Killed right after the vibration switch: as soon as the store holds it, the run dies.
printf '2.5 click MainMenu/Canvas/SettingsButton\n3.0 click MainMenu/SettingsWindow/SettingsMenu/VibrationSwitch\n' \
    >"$work/switch.txt"
TOLVERN_DATA_DIR=$work/b "$APP" --input "$work/switch.txt" --seconds 100000 >/dev/null 2>&1 &
runner=$!
for _ in $(seq 2000); do
    stored "$work/b" | grep -qF '"EnableVibration":false' && break
    sleep 0.005
done
kill -9 "$runner" 2>/dev/null || fail "the run ended before it could be killed"
wait "$runner" 2>/dev/null
runner=
TOLVERN_DATA_DIR=$work/b "$APP" --seconds 3 >"$work/b.out" 2>"$work/b.err" || fail "run after the kill exit $?: $(cat "$work/b.err")"
grep -qF "vibration off" "$work/b.out" || fail "the switch was lost to the kill: $(grep settings "$work/b.out")"

# A stored code the game cannot know.
sqlite3 "$work/a/prefs.db" "UPDATE prefs SET value = CAST(replace(CAST(value AS TEXT), '\"CountryCode\":\"jp\"', '\"CountryCode\":\"../jp\"') AS BLOB) WHERE key = CAST('SettingsSave' AS BLOB)" ||
    fail "the store could not be edited"
stored "$work/a" | grep -qF '"../jp"' || fail "the store edit did not take"
TOLVERN_DATA_DIR=$work/a "$APP" --seconds 3 --log "$work/c.log" >"$work/c.out" 2>"$work/c.err" || fail "run on an unknown code exit $?"
grep -qF 'the saved country code "../jp" is not known; the default is used' "$work/c.log" "$work/c.err" ||
    fail "no line for the unknown code"
grep -q "\[settings\] country [a-z]*, language" "$work/c.out" || fail "no settings line: $(cat "$work/c.out")"
grep -qF "country ../jp" "$work/c.out" && fail "the unknown code was kept"
echo "app_settings: ok"
