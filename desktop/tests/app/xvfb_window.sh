#!/bin/sh
# The program on a real X server (Xvfb): its window, found on a screenshot of
# the whole screen, shows the light overview. Usage: xvfb_window.sh PROGRAM OUTDIR
# Exits 77 (skipped) when Xvfb or ImageMagick is missing, except under CI.
set -u
program=$1
out=$2
. "$(dirname "$0")/xvfb_tools.sh"
need xvfb-run xauth import convert
mkdir -p "$out"

# The page corner (1310, 850) of the window is (1350, 870) on the screen.
"$(dirname "$0")/xvfb_shot.sh" "$out/xvfb_overview_light.png" \
    '[ "$(convert "$shot" -format "%[hex:p{1350,870}]" info:)" = "F5F4F8" ]' \
    "$program" --theme light

probe() {
    convert "$out/xvfb_overview_light.png" -format "%[hex:p{$1,$2}]" info:
}
status=0
check() {
    got=$(probe "$1" "$2")
    if [ "$got" != "$3" ]; then
        echo "pixel ($1, $2): $got, expected $3"
        status=1
    fi
}
check 1350 870 F5F4F8  # page
check 100 870 EEECF3   # side panel
check 1354 24 EEECF3   # top bar
exit $status
