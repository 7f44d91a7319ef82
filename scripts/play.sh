#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to the
# game (for example --store FILE or --seed 7).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

if [ -x build/app/window/hookcaster ]; then
  exec build/app/window/hookcaster "$@"
fi
# Without the window, play the demo dive in the scenario driver.
exec build/app/headless/hookcaster-headless --script tests/scenarios/demo.scn --store "$(mktemp -d)/profile.db" "$@"
