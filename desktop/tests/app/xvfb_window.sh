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
    '[ "$(pixel "$shot" 1350 870)" = "F5F4F8" ]' \
    "$program" --theme light

shot="$out/xvfb_overview_light.png"
status=0
check_pixel "$shot" 1350 870 F5F4F8  # page
check_pixel "$shot" 100 870 EEECF3   # side panel
check_pixel "$shot" 1354 24 EEECF3   # top bar
exit $status
