#!/usr/bin/env bash
# Builds the Windows program and packs the release zip,
# build/windows/Vowlark-<version>-win64.zip: Vowlark.exe and its installation
# data in the folder layout the program expects beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target release
for zip in build/windows/Vowlark-*-win64.zip; do
  echo "$zip: $(stat -c %s "$zip") bytes (Vowlark.exe $(stat -c %s build/windows/bin/Vowlark.exe) bytes)"
done
