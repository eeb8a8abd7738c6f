#!/usr/bin/env bash
# The scene runtime is engine-internal: nothing outside src/engine may include it.
# Usage: engine_internals_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
hits=$(grep -rlE '#include "engine/scene/SceneRuntime\.h"' src app tests bench fuzz | grep -v '^src/engine/' || true)
if [[ -n "$hits" ]]; then
  echo "engine-internal header included from:"
  echo "$hits"
  exit 1
fi
echo ok
