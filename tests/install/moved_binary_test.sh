#!/usr/bin/env bash
# Installs the headless game into a temporary prefix, moves the whole prefix elsewhere and runs
# the moved binary: it must read its data from the share/tolvern folder beside it, never from
# the source tree. Then $TOLVERN_DATA pointed at an empty folder stops the start with one line
# naming the folder and the first file it lacks. Usage: moved_binary_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Saves and the log go to a folder of this test, never to the user's own.
export TOLVERN_DATA_DIR=$work/saves

cmake --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
for f in engine/layers.json core/ColorHolder.json core/FlagHolder.json core/BotNames.json core/GameSettings.json; do
  [[ -f "$work/moved/share/tolvern/$f" ]] || { echo "not installed: share/tolvern/$f"; exit 1; }
done
[[ ! -e "$work/moved/share/tolvern/test" ]] || { echo "test files were installed"; exit 1; }

out=$(cd "$work" && env -u TOLVERN_DATA "$work/moved/bin/tolvern" --verbose --seconds 0.1 2>&1)
echo "$out"
grep -qxF "tolvern data folder $work/moved/share/tolvern" <<<"$out" || { echo "moved binary did not use its data"; exit 1; }
if grep -q '^\[error\]' <<<"$out"; then echo "moved binary logged errors"; exit 1; fi

mkdir "$work/empty"
code=0
out=$(cd "$work" && TOLVERN_DATA="$work/empty" "$work/moved/bin/tolvern" --verbose --seconds 0.1 2>&1) || code=$?
echo "$out"
((code == 2)) || { echo "an empty TOLVERN_DATA folder exit $code"; exit 1; }
[[ "$out" == "tolvern: the game data folder $work/empty (TOLVERN_DATA) has no core/GameSettings.json" ]] ||
  { echo "an empty TOLVERN_DATA folder is not named in one line"; exit 1; }
echo "ok"
