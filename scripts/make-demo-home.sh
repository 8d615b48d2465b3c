#!/usr/bin/env bash
# Prepares a throw-away home for --demo: the raw converter's profile folder
# and the disabled folder under its application-data folder, both holding
# sample profiles, and an empty preferences folder.
set -euo pipefail
home=$1
build=${VELMORA_BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build}
mkdir -p "$home/data/Adobe/CameraRaw/CameraProfiles" "$home/data/Corvane/DisabledDNGProfiles" "$home/config"
"$build/tools/make-sample-profiles/make-sample-profiles" "$home/data/Adobe/CameraRaw/CameraProfiles" \
    "$home/data/Corvane/DisabledDNGProfiles"
