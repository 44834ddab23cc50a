#!/bin/sh
# The program writes no file: a window session on a real X server (Xvfb) that
# answers the overview's question, and the self-test, each run with HOME and
# XDG_CACHE_HOME in an empty folder, leave that folder empty.
# Usage: no_files_written.sh PROGRAM OUTDIR. Exits 77 (skipped) when Xvfb or
# ImageMagick is missing, and fails then under CI.
set -u
. "$(dirname "$0")/xvfb_tools.sh"
program=$1
out=$2
need xvfb-run xauth import convert
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
status=0
left_behind() {
    found=$(find "$home" -mindepth 1 | head -20)
    if [ -n "$found" ]; then
        echo "$1 left files behind:"
        echo "$found"
        status=1
        rm -rf "$home"/* "$home"/.[!.]* 2>/dev/null
    fi
}

# The session lasts until the answer's success green is on the screen.
shot="$out/xvfb_no_files_written.png"
answered='[ "$(colour_count "$shot" "#128a5e")" -ge 20 ]'
"$(dirname "$0")/xvfb_shot.sh" "$shot" "$answered" \
    env HOME="$home" XDG_CACHE_HOME="$home" "$program" --theme light \
    --ask "Break-even point with fixed costs = 10000, selling price = 25, variable cost per unit = 15."
if ! eval "$answered"; then
    echo "the window session showed no answer"
    status=1
fi
left_behind "a window session"

HOME="$home" XDG_CACHE_HOME="$home" "$program" --selftest >/dev/null 2>&1
left_behind "the self-test"
exit $status
