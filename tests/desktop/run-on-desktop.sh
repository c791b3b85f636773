#!/bin/sh
# Runs a command on a desktop as a shop has one: a virtual screen of the given size
# (Xvfb) with a window manager (openbox), the command's windows on it through xcb.
# Usage: run-on-desktop.sh WIDTHxHEIGHT command [argument ...]
set -eu
size=$1
shift
work=$(mktemp -d)
xvfb=
wm=
stop() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM

# Waits up to about ten seconds for a condition (a shell command) to hold.
await() {
    tries=0
    until eval "$1"; do
        tries=$((tries + 1))
        if [ "$tries" -ge 200 ]; then
            echo "run-on-desktop: gave up waiting for: $2" >&2
            exit 1
        fi
        sleep 0.05
    done
}

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
await '[ -s "$work/display" ]' "the virtual screen"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime"
export XDG_RUNTIME_DIR
# The window manager's own settings stay in the temporary folder.
HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager is up once it names itself on the root window.
await 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' "the window manager"

status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
