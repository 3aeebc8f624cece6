#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's pinned environment
# (ctest uses this as the cross-compiling emulator).
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
ensure_display
ensure_prefix
exec wine "$@"
