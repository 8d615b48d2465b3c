#!/usr/bin/env bash
# Installs what is missing (ExifTool included), builds DNG Velmora and runs the
# benchmark of the profile list at scale. Prints one table and a line per
# target; exits 0 when every target was met.
#   bench/run-benchmarks.sh [repetitions]
set -euo pipefail
. "$(dirname "$0")/../scripts/common.sh"

velmora_install_missing "${VELMORA_BUILD_PACKAGES[@]}" libimage-exiftool-perl
velmora_configure_once
velmora_build
exec "$VELMORA_BUILD/bench/bin/velmora_bench" "$@"
