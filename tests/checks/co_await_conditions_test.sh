#!/usr/bin/env bash
# g++ 12 miscompiles a co_await written inside an if or while condition (the awaiting coroutine
# is later resumed through a wild handle); await into a local first.
# Usage: co_await_conditions_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
hits=$(grep -rnE '\b(if|while) *\([^)]*\bco_await\b' src app tests bench fuzz --include='*.cpp' --include='*.h' --include='*.inl' | grep -v '^tests/checks/' || true)
if [[ -n "$hits" ]]; then
  echo "co_await inside a condition:"
  echo "$hits"
  exit 1
fi
echo ok
