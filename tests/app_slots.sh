#!/usr/bin/env bash
# The loot-box slots in the headless app: a won team brawl puts its box into slot 0; a menu
# script waits out the short first box and opens it by its timer; a regular box's timer is
# started, the game is killed (-9) while it runs and started again online, offline and with a
# time service that does not answer: the box comes back once, in the state its restore gives.
# Usage: tests/app_slots.sh <tolvern binary> <source dir>
set -uo pipefail
APP=$1
SRC=$2
fail() { echo "app_slots: $*" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { TOLVERN_DATA_DIR=$data "$APP" "$@" 2>>"$data/err.log"; }
slots() { grep -E '^\[result\] slot [0-9]:' <<<"$1"; }

out=$(run --mode team-brawl --tutorials-done) || fail "first brawl exit $?"
grep -qE '^\[result\] TeamBrawl: win' <<<"$out" || fail "the brawl was not won: $(grep -F '[result]' <<<"$out")"
expected=$'[result] slot 0: gun box (5 s), WaitForTimerStart\n[result] slot 1: empty\n[result] slot 2: empty'
[[ "$(slots "$out")" == "$expected" ]] || fail "after the first brawl: $(slots "$out")"

# The bundled script starts the short box in the slot's pop-up and opens it once its timer ran out.
out=$(run --input "$SRC/data/input/slot-box.txt") || fail "slot script exit $?"
grep -qxF "[analytics] loot_box_unlocked reason=lootbox_open_by_timer_finish placement=menu" <<<"$out" ||
  fail "the box did not open by its timer: $out"
grep -qxF "[result] slot 0: empty" <<<"$out" || fail "slot 0 not emptied: $(slots "$out")"

# The next won box is a regular two-hour box.
out=$(run --mode team-brawl) || fail "second brawl exit $?"
grep -qxF "[result] slot 0: gun box (7200 s), WaitForTimerStart" <<<"$out" || fail "second box: $(slots "$out")"

# Its timer runs (started in real time, so the time service's start time arrives) when the
# game is killed.
TOLVERN_DATA_DIR=$data "$APP" --realtime --seconds 60 --input-line "2.5 click MainMenu/Canvas/LootboxSlots/Slot0/Box" \
  --input-line "3 click MainMenu/LootBoxInfoPanel/StartTimerButton" >/dev/null 2>>"$data/err.log" &
pid=$!
# Killed once the start time is saved (the game's log says so), however loaded the machine is.
for _ in $(seq 1 300); do
  grep -q -- '-- Set Timer Start: ' "$data/tolvern.log" 2>/dev/null && break
  sleep 0.1
done
sleep 0.5
kill -9 "$pid"
wait "$pid" 2>/dev/null

# Online: the timer goes on from the saved start time, a few seconds less than two hours.
out=$(run --seconds 3 --realtime) || fail "online restart exit $?"
grep -qE '^\[result\] slot 0: gun box \(7200 s\), TimerActive, 01:59:[0-9]{2} left$' <<<"$out" ||
  fail "online restart: $(slots "$out")"
(($(grep -c 'box' <<<"$(slots "$out")") == 1)) || fail "not exactly one box: $(slots "$out")"
# Offline: the running regular box waits for the connection.
out=$(run --seconds 3 --offline) || fail "offline restart exit $?"
grep -qxF "[result] slot 0: gun box (7200 s), NoConnection" <<<"$out" || fail "offline restart: $(slots "$out")"
(($(grep -c 'box' <<<"$(slots "$out")") == 1)) || fail "not exactly one box offline: $(slots "$out")"
# A time service that does not answer: one line, the box kept, the menu usable.
before=$(grep -c "The time service did not answer" "$data/err.log")
out=$(run --seconds 4 --realtime --time-host 127.0.0.1:9 --input-line "3 click MainMenu/Canvas/BattleButton") ||
  fail "run without a time service exit $?"
grep -qxF "[result] slot 0: gun box (7200 s), NoConnection" <<<"$out" || fail "without a time service: $(slots "$out")"
(($(grep -c "The time service did not answer" "$data/err.log") == before + 1)) || fail "not one line for the silent service"
grep -qF "[analytics] battle_button_pressed" <<<"$out" || fail "the menu did not take the battle button"
# Online again: the same box, still counting.
out=$(run --seconds 3 --realtime) || fail "second online restart exit $?"
grep -qE '^\[result\] slot 0: gun box \(7200 s\), TimerActive, 01:59:[0-9]{2} left$' <<<"$out" ||
  fail "second online restart: $(slots "$out")"
! grep -E '^\[(error|exception)\]' "$data/err.log" || fail "error lines on the console"
echo "app_slots: ok"
