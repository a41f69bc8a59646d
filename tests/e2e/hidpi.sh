#!/usr/bin/env bash
# The window scales as a whole on dense screens, and the preview squares stay even.
# Usage: hidpi.sh <marovel> <with-xvfb.sh>
set -euo pipefail
app=$1 xvfb=$2

if [ -n "${MAROVEL_HIDPI_SCALE:-}" ]; then
    # One run, inside its own Xvfb: the window's size and a screenshot into $MAROVEL_HIDPI_OUT.
    source "$(dirname "$0")/lib.sh"
    [ -z "${MAROVEL_HIDPI_DPI:-}" ] || echo "Xft.dpi: $MAROVEL_HIDPI_DPI" | xrdb -nocpp -merge
    launch_app
    find_window "$MAROVEL_HIDPI_SCALE"
    xdotool getwindowgeometry "$wid" | sed -n "s/.*Geometry: //p" >"$MAROVEL_HIDPI_OUT/size"
    import -window "$wid" "$MAROVEL_HIDPI_OUT/shot.png"
    exit 0
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

check() { # <setting: VAR=value, or dpi=N for the desktop's font DPI> <expected scale>
    local setting=$1 scale=$2 dpi=""
    case $setting in dpi=*) dpi=${setting#dpi=}; setting=QT_SCALE_FACTOR= ;; esac
    rm -f "$out/size" "$out/shot.png"
    env "$setting" MAROVEL_HIDPI_DPI="$dpi" MAROVEL_HIDPI_SCALE="$scale" MAROVEL_HIDPI_OUT="$out" \
        "$xvfb" 1600x1000x24 -- bash "$0" "$app" "$xvfb"
    local want="$((404 * scale))x$((163 * scale))"
    [ "$(cat "$out/size")" = "$want" ] || { echo "FAIL ($setting): window $(cat "$out/size"), want $want" >&2; exit 1; }
    # The first preview square (yellow) and its neighbour (the next cell) are scale*5 wide.
    local x0=$((248 * scale)) y0=$((8 * scale)) side=$((5 * scale))
    local row
    row=$(convert "$out/shot.png" -crop "$((2 * side))x1+$x0+$((y0 + 1))" +repage txt:- | tail -n +2 |
        sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/' | tr '\n' ' ')
    local expect="" i
    for ((i = 0; i < side; i++)); do expect+="255,255,0 "; done
    [[ "$row" == "$expect"* ]] || { echo "FAIL ($setting): first square row: $row" >&2; exit 1; }
    local next=${row#"$expect"}
    [ "${next%% *}" != "255,255,0" ] || { echo "FAIL ($setting): first square wider than $side" >&2; exit 1; }
    echo "ok: $1 -> ${want}, squares $side px"
}

check QT_SCALE_FACTOR=2 2
check dpi=144 2 # a 1.5 desktop is drawn at 2
check QT_SCALE_FACTOR=1 1
