#!/usr/bin/env bash
# Takes the README's picture of the main window: the program runs on the
# demo home's sample profiles under a virtual display, and the window is
# captured once it has finished drawing.
#   tools/make-screenshot.sh [picture]    (default: docs/mainwindow.png)
set -euo pipefail
. "$(dirname "$0")/../scripts/common.sh"

picture=$(realpath -m "${1:-$VELMORA_ROOT/docs/mainwindow.png}")

velmora_install_missing "${VELMORA_BUILD_PACKAGES[@]}" imagemagick xdotool
velmora_configure_once >/dev/null
velmora_build DNGVelmora make-sample-profiles >/dev/null

home=$(mktemp -d -t dngvelmora-screenshot.XXXXXX)
trap 'rm -rf "$home"' EXIT
"$VELMORA_ROOT/scripts/make-demo-home.sh" "$home"
mkdir -p "$(dirname "$picture")"

# Runs on the virtual display: start the program, wait for its window, then
# capture until two captures in a row are alike.
cat >"$home/capture.sh" <<'CAPTURE'
set -euo pipefail
"$VELMORA_BUILD/bundle/bin/DNGVelmora" &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^DNG Velmora')
window=${window%%$'\n'*}
previous="$HOME/previous.png"
current="$HOME/current.png"
for _ in $(seq 50); do
    sleep 0.2
    import -window "$window" "$current"
    if [ -f "$previous" ] && compare -metric AE "$previous" "$current" null: 2>/dev/null; then
        break
    fi
    mv "$current" "$previous"
done
mv "$current" "$PICTURE"
kill "$program"
wait "$program" || true
CAPTURE
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" LANG=en_US.UTF-8 \
    VELMORA_BUILD="$VELMORA_BUILD" PICTURE="$picture" \
    xvfb-run -a -s '-screen 0 1024x640x24' bash "$home/capture.sh"
echo "Wrote $picture"
