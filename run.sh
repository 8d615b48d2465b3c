#!/usr/bin/env bash
# Installs what is missing, builds DNG Velmora and starts it.
#   ./run.sh          start on your own profile folders
#   ./run.sh --demo   start on a throw-away home holding sample profiles
set -euo pipefail
. "$(dirname "$0")/scripts/common.sh"

demo=0
for argument in "$@"; do
    case "$argument" in
        --demo) demo=1 ;;
        *) echo "usage: $0 [--demo]" >&2; exit 2 ;;
    esac
done

velmora_install_missing "${VELMORA_BUILD_PACKAGES[@]}"
velmora_configure_once
# The program alone (with its library and resources), not the tests.
targets=(DNGVelmora)
[ "$demo" -eq 0 ] || targets+=(make-sample-profiles)
velmora_build "${targets[@]}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "$(uname)" != Darwin ]; then
    echo "There is no display to show DNG Velmora on." >&2
    echo "On a machine without a screen, run it under a virtual one:" >&2
    echo "    xvfb-run -a -s '-screen 0 1440x900x24' $0 $*" >&2
    exit 1
fi
program=("$VELMORA_BUILD/bundle/bin/DNGVelmora")
if [ "$demo" -eq 1 ]; then
    home=$(mktemp -d -t dngvelmora-demo.XXXXXX)
    "$VELMORA_ROOT/scripts/make-demo-home.sh" "$home"
    echo "Demo home: $home (delete it when you are done)"
    export XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
fi

exec "${program[@]}"
