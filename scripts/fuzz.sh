#!/usr/bin/env bash
# Runs each reader's libFuzzer target for a while (default 60 s each).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
for f in build/fuzz/bin/fuzz_*; do
  name=$(basename "$f")
  work=build/fuzz/corpus/$name
  mkdir -p "$work"
  # Seeds may be long (a script just over the row limit is 64 KB); mutating
  # inputs that long only slows the search, the suite replays them whole.
  "$f" -max_total_time="$seconds" -max_len=4096 -timeout=5 "$work" "tests/fuzz/corpus/$name"
done
