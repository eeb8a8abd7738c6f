#!/usr/bin/env bash
# A frame routine yields its waits; `co_await` inside one must not compile, and the compiler's
# error must say why. The same routine yielding the wait compiles.
# Usage: routine_await_test.sh CXX SOURCE_DIR
set -euo pipefail
cxx=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/routine.cpp" <<'CPP'
#include "engine/tasks/Coroutine.h"
engine::IEnumerator Blink() {
#ifdef AWAIT
    co_await engine::NextFrame();
#else
    co_yield engine::WaitForSeconds(0.5f);
#endif
}
CPP
if ! "$cxx" -std=c++20 -fsyntax-only -I "$src/src" "$work/routine.cpp" 2>"$work/yield.txt"; then
  echo "a routine that yields its wait does not compile:"
  cat "$work/yield.txt"
  exit 1
fi
if "$cxx" -std=c++20 -fsyntax-only -DAWAIT -I "$src/src" "$work/routine.cpp" 2>"$work/await.txt"; then
  echo "co_await inside a frame routine compiled"
  exit 1
fi
if ! grep -q "frame routines yield their waits" "$work/await.txt"; then
  echo "the refusal does not say why:"
  cat "$work/await.txt"
  exit 1
fi
echo ok
