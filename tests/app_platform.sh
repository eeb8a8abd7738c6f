#!/usr/bin/env bash
# The build's configuration record and the server information through the headless app: the
# record comes from the data folder (a copy with another version shows it), the server time
# and address come from the time service stand-in over HTTPS (the run paced to wall time, so the
# lookup has its time on a loaded machine), and offline nothing is asked.
# Usage: tests/app_platform.sh <tolvern binary> <source dir>
set -uo pipefail
APP=$1
SRC=$2
fail() { echo "app_platform: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

TOLVERN_DATA_DIR=$work/a "$APP" --realtime --seconds 3 >"$work/a.out" 2>"$work/a.err" || fail "online run exit $?: $(cat "$work/a.err")"
line=$(grep -F "[platform]" "$work/a.out")
[[ $(grep -cF "[platform]" "$work/a.out") == 1 ]] || fail "not one platform line: $line"
[[ $line =~ ^\[platform\]\ channel\ Kov,\ version\ 1\.0\.0\ \(Release,\ built\ 230830\):\ server\ time\ ([0-9]+),\ address\ 127\.0\.0\.1$ ]] ||
    fail "unexpected platform line: $line"
now=$(date +%s)
(( ${BASH_REMATCH[1]} > now - 600 && ${BASH_REMATCH[1]} < now + 600 )) || fail "server time ${BASH_REMATCH[1]} is not this machine's ($now)"

TOLVERN_DATA_DIR=$work/b "$APP" --offline --seconds 3 >"$work/b.out" 2>"$work/b.err" || fail "offline run exit $?"
grep -qF "[platform] channel Kov, version 1.0.0 (Release, built 230830): no server information (Cannot resolve destination host)" \
    "$work/b.out" || fail "offline line: $(grep -F '[platform]' "$work/b.out")"

# The record is read from the data folder.
cp -r "$SRC/data" "$work/data"
sed -i 's/"VERSION": "1.0.0"/"VERSION": "7.1.2"/' "$work/data/platform/RavloEngineTool_AppConfig.json"
TOLVERN_DATA="$work/data" TOLVERN_DATA_DIR=$work/c "$APP" --offline --seconds 3 >"$work/c.out" 2>"$work/c.err" ||
    fail "run on the copied data exit $?"
grep -qF "[platform] channel Kov, version 7.1.2 (Release" "$work/c.out" || fail "copied record not read: $(grep -F '[platform]' "$work/c.out")"
if grep -E '\[error\]|\[exception\]' "$work/a.err" "$work/b.err" "$work/c.err"; then fail "errors in the runs"; fi
echo "app_platform: ok"
