#!/usr/bin/env bash
# Prepares a throw-away home for --demo: the raw converter's profile folder
# under its application-data folder, and an empty preferences folder.
set -euo pipefail
home=$1
mkdir -p "$home/data/Adobe/CameraRaw/CameraProfiles" "$home/config"
