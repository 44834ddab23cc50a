#!/bin/sh
# The same views drawn offscreen (by the window tests) and by the program on a
# real X server (Xvfb) must agree over the whole window: every channel of every
# pixel within 2 of 255.
# Usage: xvfb_matches_offscreen.sh PROGRAM WINDOW_TESTS RENDERS OUTDIR
# Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing or no offscreen
# window can be made, except under CI. The window tests keep their renders in
# RENDERS; the screenshots and a difference image per view stay in OUTDIR for
# review.
set -u
program=$1
window_tests=$2
renders=$3
out=$4
. "$(dirname "$0")/xvfb_tools.sh"
need xvfb-run xauth import convert compare xdotool
mkdir -p "$out"

# The offscreen renders, made anew by the window tests.
(SDL_VIDEODRIVER=offscreen "$window_tests" \
    --gtest_filter='WindowTest.TheLightOverview:WindowTest.TheDarkOverview:WindowTest.OpeningAPageComputesItsWorkedExample:CapabilityWindowTest.TheQueuePageInTheDarkTheme:CapabilityTextsTest.BreakEvenShowsTheDefaultHintOfItsOptionalField:CapabilityTextsTest.AQuestionReadFromTheCommandLine:CapabilityTextsTest.AQuestionNoModelReads' \
    >"$out/window_tests.log" 2>&1) || { echo "the window tests failed:"; cat "$out/window_tests.log"; exit 1; }
grep -q SKIPPED "$out/window_tests.log" && not_here "no offscreen window"

# Largest channel difference of two images, as a fraction of full scale.
largest_difference() {
    compare -metric PAE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}
within_tolerance() {
    awk -v d="$1" 'BEGIN { exit !(d != "" && d <= 2 / 255 + 1e-6) }'
}

status=0
# One view: its name, the offscreen render, and the program's arguments. The
# screen is taken until the window agrees with the render (a computed page
# needs its answer first), at most 60 seconds.
view() {
    name=$1
    render="$renders/$2"
    shift 2
    shot="$out/xvfb_$name.png"
    window="$out/xvfb_${name}_window.png"
    rm -f "$shot" "$window"
    window="$window" render="$render" "$(dirname "$0")/xvfb_shot.sh" "$shot" \
        'convert "$shot" -crop 1320x860+40+20 +repage "$window" 2>/dev/null &&
         compare -metric PAE "$window" "$render" null: 2>&1 |
             awk "{ gsub(/[()]/, \"\", \$2); exit !(\$2 <= 2 / 255 + 1e-6) }"' \
        "$program" "$@"
    if [ ! -f "$window" ]; then
        echo "$name: no screenshot"
        status=1
        return
    fi
    difference=$(largest_difference "$window" "$render")
    differing=$(compare -metric AE "$window" "$render" "$out/difference_$name.png" 2>&1)
    if within_tolerance "$difference"; then
        echo "$name: $differing pixels differ, largest channel difference $difference"
    else
        echo "$name: $differing pixels differ, largest channel difference $difference (see difference_$name.png)"
        status=1
    fi
}

view overview_light window_overview_light.png --theme light
view overview_dark window_overview_dark.png --theme dark
view eoq_light window_eoq_light.png --open industrial_engineering/ie_eoq --theme light
view mm1_dark capability_mm1_dark.png --open industrial_engineering/ie_mm1_queue --theme dark
view break_even_light capability_break_even_light.png --open industrial_engineering/ie_break_even --theme light
view ask_light capability_ask_light.png --theme light --ask "M/M/1 queue with lambda = 2, service rate = 3."
view ask_unread_light capability_ask_unread_light.png --theme light --ask "hello there"
exit $status
