#!/usr/bin/env bash
# Builds the fuzz target with clang, replays the seed profiles (the samples
# and the hostile ones) and fuzzes the profile reader and writer for a
# bounded time.
#   run-fuzz.sh <work folder> <make-sample-profiles program> [seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1
samples=$2
seconds=${3:-60}

. "$here/../scripts/common.sh"
velmora_install_missing clang libclang-rt-14-dev

cmake -S "$here" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/build"

rm -rf "$work/seeds" "$work/corpus"
mkdir -p "$work/seeds" "$work/corpus"
"$samples" "$work/seeds" "$work/seeds" "$work/seeds"

fuzzer=("$work/build/fuzz_profile" -rss_limit_mb=2048 -timeout=10 -max_len=65536)
"${fuzzer[@]}" "$work/seeds"/*
"${fuzzer[@]}" -max_total_time="$seconds" -print_final_stats=1 "$work/corpus" "$work/seeds"
