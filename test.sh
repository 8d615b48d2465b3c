#!/usr/bin/env bash
# Installs what is missing, builds DNG Velmora and runs every test through CTest.
set -euo pipefail
. "$(dirname "$0")/scripts/common.sh"

velmora_install_missing "${VELMORA_BUILD_PACKAGES[@]}" "${VELMORA_TEST_PACKAGES[@]}"
# A build folder of its own, so that warnings as errors never reach the
# program's build in build/, and neither build compiles again after the other.
VELMORA_BUILD=$VELMORA_ROOT/build-test
velmora_configure -DVELMORA_WERROR=ON
velmora_build
velmora_test
