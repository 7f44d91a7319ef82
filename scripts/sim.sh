#!/usr/bin/env bash
# Builds the simulator for speed and runs it; the arguments go to hookcaster-sim.
#
# The simulator spends its time in a few thousand branches taken millions of times, so it is built
# with clang's profile feedback, for the processor it runs on: an instrumented build first plays
# short runs of the three shipped players, and the build that runs is laid out by what those runs
# counted. The game's logic is the same code either way, and so are the rows it writes
# (tests/sim/fast_build.sh checks it). Both builds live in build-sim/; the training runs again
# whenever the instrumented build changes.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

bash scripts/install-deps.sh >&2
export CC=clang CXX=clang++
jobs="$(nproc)"
train="$root/build-sim/train"
fast="$root/build-sim/fast"
profile="$root/build-sim/sim.profdata"
common=(-DCMAKE_BUILD_TYPE=Release -DHC_WINDOW=OFF -DHC_BENCH=OFF -DHC_TOOLS=OFF)
# Built where it runs, so for this processor; with no fused multiply-adds, which would round
# differently from the plain build.
flags="${HC_SIM_FLAGS:--O2 -march=native -ffp-contract=off}"

counting="-fprofile-instr-generate=$root/build-sim/counts/%m.profraw"
cmake -S . -B "$train" "${common[@]}" -DCMAKE_CXX_FLAGS_RELEASE="$flags -DNDEBUG $counting" \
  -DCMAKE_EXE_LINKER_FLAGS="$counting" >/dev/null
cmake --build "$train" --target hookcaster-sim -j"$jobs" >&2

if [ ! -f "$profile" ] || [ "$train/app/sim/hookcaster-sim" -nt "$profile" ]; then
  echo "sim.sh: counting what the shipped players run" >&2
  rm -rf "$root/build-sim/counts" "$root/build-sim/training"
  runs=()
  for policy in casual:3:30 ad-averse:2:30 grinder:2:4; do
    IFS=: read -r name players days <<<"$policy"
    "$train/app/sim/hookcaster-sim" --policy "$name" --players "$players" --days "$days" --workers "$players" \
      --seed 3 --no-plots --quiet --out "$root/build-sim/training/$name" >/dev/null &
    runs+=("$!")
  done
  for run in "${runs[@]}"; do
    wait "$run"
  done
  llvm-profdata merge -o "$profile.new" "$root/build-sim/counts"/*.profraw
  mv "$profile.new" "$profile"
  # Every object of the fast build follows the profile, so all of it is built again.
  rm -rf "$fast"
fi

cmake -S . -B "$fast" "${common[@]}" -DCMAKE_CXX_FLAGS_RELEASE="$flags -DNDEBUG -fprofile-instr-use=$profile" \
  >/dev/null
cmake --build "$fast" --target hookcaster-sim -j"$jobs" >&2
exec "$fast/app/sim/hookcaster-sim" "$@"
