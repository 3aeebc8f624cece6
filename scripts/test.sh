#!/usr/bin/env bash
# Builds everything and runs every test: native, under sanitizers, the fuzz
# corpora, and the Windows tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native

cmake --preset native-asan >/dev/null
cmake --build --preset native-asan -j "$jobs"
ctest --preset native-asan

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
source scripts/wine-env.sh
trap stop_what_we_started EXIT
ensure_display
ensure_prefix
ctest --preset windows
