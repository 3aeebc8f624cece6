#!/usr/bin/env bash
# The release zip as a user gets it: exactly the program and the installation
# data, and, unpacked into an empty folder, a program that starts there.
#   check_zip.sh <zip> <data folder> <Vowlark.exe as built> <win_release.exe>
set -euo pipefail
zip=$1 data=$2 exe=$3 checker=$4

dir=$(mktemp -d "${TMPDIR:-/tmp}/vowlark-release-XXXXXX")
trap 'rm -rf "$dir"' EXIT
(cd "$dir" && cmake -E tar xf "$zip")

# Everything of the data folder but the repository's dot files, every folder
# (an empty one included), and the program: nothing more, nothing less.
listing() { find . -mindepth 1 ! -name '.*' \( -type f -printf 'file %P\n' -o -type d -printf 'dir %P\n' \) | sort; }
expected=$( (cd "$data" && listing; echo "file Vowlark.exe") | sort)
actual=$(cd "$dir" && listing)
if [ "$expected" != "$actual" ]; then
  echo "The zip does not hold what it should (< expected, > in the zip):"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
cmp "$exe" "$dir/Vowlark.exe"
(cd "$data" && find . -type f ! -name '.*' -exec cmp {} "$dir/{}" \;)

# The program started from the unpacked folder, under Wine.
export VOWLARK_RELEASE_DIR="Z:${dir//\//\\}"
exec "$(dirname "$0")/../../../scripts/wine-run.sh" "$checker"
