#!/usr/bin/env bash
# The preferences store through the headless app: after a clean run prefs.db alone is a whole
# backup, and each way the store can fail to keep the progress stops the run with exit 3 and
# says why: a store that cannot be written (refused at start, the file to fix named, no side
# file left), a save folder that cannot be made, a store another
# process keeps locked through the run (the values not saved are named).
# Usage: tests/app_saves.sh <tolvern binary> <source dir>
set -uo pipefail
APP=$1
SRC=$2
fail() { echo "app_saves: $*" >&2; exit 1; }
work=$(mktemp -d)
chmod 755 "$work"
holder=
trap '[[ -n "$holder" ]] && kill "$holder" 2>/dev/null; chmod -R u+w "$work"; rm -rf "$work"' EXIT
# Root writes anywhere: the runs that need a user without rights drop them first.
as_user() { if ((EUID == 0)); then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi; }
keys() { sqlite3 "$1" "SELECT count(*) FROM prefs"; }

# A clean run: the write-ahead log is folded in at exit, so a copy of prefs.db alone opens with
# every key.
data=$work/data
TOLVERN_DATA_DIR=$data "$APP" --input "$SRC/data/input/battle.txt" >/dev/null 2>"$work/run.log" || fail "clean run exit $?"
mkdir "$work/copy"
cp "$data/prefs.db" "$work/copy/prefs.db"
n=$(keys "$work/copy/prefs.db") || fail "the copy of prefs.db does not open"
((n > 0)) || fail "the copy of prefs.db holds no key"
[[ "$n" == "$(keys "$data/prefs.db")" ]] || fail "the copy of prefs.db lacks keys"

# A store that cannot be written (folder 555, file 444, a user without rights).
cp -r "$data" "$work/ro"
chmod 444 "$work/ro/prefs.db"
chmod 555 "$work/ro"
out=$(TOLVERN_DATA_DIR=$work/ro as_user "$APP" --seconds 1 2>&1)
code=$?
((code == 3)) || fail "read-only store exit $code: $out"
grep -qF "$work/ro/prefs.db" <<<"$out" || fail "the read-only store's message does not name the file: $out"
grep -qi "readonly\|read-only\|permission denied" <<<"$out" || fail "the read-only store's message gives no reason: $out"

# A read-only prefs.db in a folder the user may write: refused at start, before anything plays,
# naming the file; no side file is made (SQLite would make them read-only, and they would stop
# the next start even once prefs.db is writable again).
cp -r "$data" "$work/rofile"
rm -f "$work/rofile"/prefs.db-* "$work/rofile/tolvern.log"
chmod 777 "$work/rofile"
chmod 444 "$work/rofile/prefs.db"
out=$(TOLVERN_DATA_DIR=$work/rofile as_user "$APP" --mode team-brawl 2>&1)
code=$?
((code == 3)) || fail "read-only prefs.db exit $code: $out"
grep -qF "the file $work/rofile/prefs.db cannot be written" <<<"$out" || fail "the message does not name prefs.db: $out"
[[ $(grep -c "cannot open the store" <<<"$out") == 1 ]] || fail "the refusal is not said once: $out"
grep -q '^\[loading\]\|^\[result\]' <<<"$out" && fail "the read-only store was played on: $out"
ls "$work/rofile" | grep -q 'prefs.db-' && fail "side files were made beside the read-only store: $(ls -l "$work/rofile")"
# A side file an older run left read-only is named, not prefs.db.
chmod 666 "$work/rofile/prefs.db"
: >"$work/rofile/prefs.db-shm"
chmod 444 "$work/rofile/prefs.db-shm"
out=$(TOLVERN_DATA_DIR=$work/rofile as_user "$APP" --seconds 1 2>&1)
code=$?
((code == 3)) || fail "read-only side file exit $code: $out"
grep -qF "the file $work/rofile/prefs.db-shm cannot be written" <<<"$out" || fail "the message does not name the side file: $out"
rm -f "$work/rofile/prefs.db-shm"
TOLVERN_DATA_DIR=$work/rofile as_user "$APP" --seconds 1 >/dev/null 2>&1 || fail "the store did not open once the side file was gone"
# An empty data folder the user may not write: the folder is named, not a missing file.
mkdir -m 555 "$work/roempty"
out=$(TOLVERN_DATA_DIR=$work/roempty as_user "$APP" --seconds 1 2>&1)
code=$?
((code == 3)) || fail "read-only empty folder exit $code: $out"
grep -qF "the folder $work/roempty cannot be written" <<<"$out" || fail "the message does not name the folder: $out"
grep -q "No such file" <<<"$out" && fail "the read-only folder is reported as missing: $out"
[[ $(grep -c "cannot open the store" <<<"$out") == 1 ]] || fail "the refusal is not said once: $out"

# A save folder that is missing below a folder the user may not write.
out=$(TOLVERN_DATA_DIR=$work/ro/saves/tolvern as_user "$APP" --seconds 1 2>&1)
code=$?
((code == 3)) || fail "missing folder exit $code: $out"
grep -qF "folder $work/ro/saves could not be made: Permission denied" <<<"$out" || fail "no folder and reason in: $out"

# Another process holds the store's write lock through the whole run: the run plays on its
# values, and at exit names the values it could not save and exits 3; the store is unharmed.
cp -r "$data" "$work/locked"
before=$(keys "$work/locked/prefs.db")
mkfifo "$work/cmd"
sqlite3 "$work/locked/prefs.db" <"$work/cmd" >/dev/null 2>&1 &
holder=$!
exec 3>"$work/cmd"
printf "BEGIN IMMEDIATE;\nDELETE FROM prefs WHERE 0;\n.shell touch '%s'\n" "$work/lock-held" >&3
for _ in $(seq 100); do [[ -e "$work/lock-held" ]] && break; sleep 0.1; done
[[ -e "$work/lock-held" ]] || fail "the lock could not be taken"
out=$(TOLVERN_DATA_DIR=$work/locked "$APP" --input "$SRC/data/input/battle.txt" 2>"$work/locked.log")
code=$?
printf 'ROLLBACK;\n' >&3
exec 3>&-
wait "$holder"
holder=
((code == 3)) || fail "locked store exit $code: $(tail -n 3 "$work/locked.log")"
grep -qE '^\[result\] progress not saved: .+' <<<"$out" || fail "no line naming the values not saved: $out"
grep -qE "tolvern: progress not saved: the preferences store $work/locked/prefs.db did not take the latest values of .+" \
  "$work/locked.log" || fail "no message naming the store: $(tail -n 3 "$work/locked.log")"
[[ "$(sqlite3 "$work/locked/prefs.db" 'PRAGMA integrity_check')" == ok ]] || fail "the locked store was damaged"
((before == $(keys "$work/locked/prefs.db"))) || fail "the locked store changed"
TOLVERN_DATA_DIR=$work/locked "$APP" --input "$SRC/data/input/battle.txt" >/dev/null 2>&1 || fail "run after the lock exit $?"
echo "app_saves: ok"
