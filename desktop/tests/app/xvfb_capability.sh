#!/bin/sh
# The program on a real X server (Xvfb) opened on the M/M/1 queue in the dark
# theme: once its answer has come, the Compute button shows its fixed pink and
# the caption "Answer" its success green.
# Usage: xvfb_capability.sh PROGRAM OUTDIR. Exits 77 (skipped) when Xvfb or
# ImageMagick is missing, except under CI.
set -u
program=$1
out=$2
. "$(dirname "$0")/xvfb_tools.sh"
need xvfb-run xauth import convert
mkdir -p "$out"
shot="$out/xvfb_mm1_queue_dark.png"

# The Compute fill at (378, 545) of the window is dimmed while the page computes.
"$(dirname "$0")/xvfb_shot.sh" "$shot" \
    '[ "$(pixel "$shot" 418 565)" = "E0306F" ]' \
    "$program" --open industrial_engineering/ie_mm1_queue --theme dark

status=0
check_pixel "$shot" 418 565 E0306F   # Compute, answered
check_pixel "$shot" 1350 870 121117  # the dark page
green=$(colour_count "$shot" "#3dd69b")
if [ "$green" -lt 20 ]; then
    echo "the answer green #3dd69b: $green pixels"
    status=1
fi
exit $status
