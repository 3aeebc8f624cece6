#!/usr/bin/env bash
# Builds Vowlark.exe and starts it under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target Vowlark
exec scripts/wine-run.sh build/windows/bin/Vowlark.exe
