# Shared by run.sh and test.sh: installing what is missing and building.
# shellcheck shell=bash

VELMORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export VELMORA_BUILD=${VELMORA_BUILD:-$VELMORA_ROOT/build}

# Packages the program needs to build and run.
VELMORA_BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev libgl-dev xvfb xauth)
# Further packages the tests need: an independent DCP reader, the fuzzer and
# mkfs.ext4 for a file system that gives a freed inode number back.
VELMORA_TEST_PACKAGES=(libimage-exiftool-perl clang libclang-rt-14-dev e2fsprogs)

velmora_install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null; then
        echo "Please install these packages: ${missing[*]}" >&2
        return 1
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing: ${missing[*]}" >&2
            echo "Installing them needs root, and there is no sudo. Run this as root, then try again:" >&2
            echo "    apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures the build folder with the given CMake options.
velmora_configure() {
    cmake -S "$VELMORA_ROOT" -B "$VELMORA_BUILD" -G Ninja "$@"
}

# Configures the build folder only when it has no configuration yet: configuring
# again takes time and repeats CMake's report at every start. One that an older
# test.sh configured with warnings as errors is configured again without them,
# as a newer compiler's warning must never stop the user's build.
velmora_configure_once() {
    if [ ! -f "$VELMORA_BUILD/build.ninja" ]; then
        velmora_configure "$@"
    elif grep -qiE '^VELMORA_WERROR:[A-Z]*=(ON|YES|TRUE|Y|1)$' "$VELMORA_BUILD/CMakeCache.txt" 2>/dev/null; then
        velmora_configure -DVELMORA_WERROR=OFF "$@"
    fi
}

# Builds the given targets, every target when none is given; says nothing when
# they are up to date.
velmora_build() {
    local build=(cmake --build "$VELMORA_BUILD" --parallel)
    [ $# -eq 0 ] || build+=(--target "$@")
    [ "$("${build[@]}" -- -n 2>/dev/null)" = "ninja: no work to do." ] || "${build[@]}"
}

# Runs every suite of the build folder but the benchmarks.
velmora_test() {
    (cd "$VELMORA_BUILD" && ctest --output-on-failure --parallel "$(nproc)" --label-exclude bench)
}
