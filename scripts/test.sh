#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a normal build (with the
# window test under Xvfb), once under the address and undefined-behaviour sanitizers.
# `--quick` skips the sanitizer pass.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
[ "${1:-}" = "--quick" ] && quick=1
jobs="$(nproc)"
werror=OFF
[ -n "${CI:-}" ] && werror=ON

bash scripts/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHC_WERROR="$werror" >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

if [ "$quick" -eq 0 ]; then
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DHC_SANITIZE=ON -DHC_WINDOW=OFF -DHC_BENCH=OFF \
    -DHC_TOOLS=OFF -DHC_WERROR="$werror" >/dev/null
  cmake --build build-sanitize -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
fi
