#!/bin/sh
# A new user's first minutes with the program on a real X server (Xvfb),
# driven by real key presses and mouse clicks, one screenshot kept per step:
# the overview; Ctrl+K "queue" and the first hit opened; the overview's
# break-even question typed in the top bar (answered); three capabilities of
# three topics given a negative or a text value (a message, never a crash);
# the theme switched with figures on the page; About opened by one click.
# Usage: xvfb_walkthrough.sh PROGRAM OUTDIR. Exits 77 (skipped) when Xvfb,
# ImageMagick or xdotool is missing.
set -u
if [ "${1:-}" != "--inside" ]; then
    for tool in xvfb-run import convert xdotool; do
        command -v "$tool" >/dev/null 2>&1 || { echo "skipped: no $tool"; exit 77; }
    done
    mkdir -p "$2/walkthrough"
    rm -f "$2"/walkthrough/*.png
    exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" --inside "$1" "$2/walkthrough"
fi
program=$2
out=$3
status=0
fail() { echo "FAIL: $*"; status=1; }

env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY "$program" --theme light & pid=$!

shot() { import -window root "$out/$1.png" 2>/dev/null; }
# How many pixels of a region (WxH+X+Y, screen coordinates) have one colour.
count() { convert "$out/$1.png" -crop "$2" txt:- | grep -c "#$3"; }
expect_colour() {  # SHOT REGION HEX WHAT
    [ "$(count "$1" "$2" "$3")" -gt 20 ] || fail "$1: no $4 (#$3 in $2)"
}
alive() { kill -0 $pid 2>/dev/null || { fail "the program ended during: $1"; exit 1; }; }
# No window manager: the centred 1320 x 860 window sits at (40, 20), so the
# coordinates below are the window's plus (40, 20).
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.4}"; }
open_capability() {  # search text, then Enter opens the first hit
    xdotool key ctrl+k; sleep 0.3
    xdotool key --repeat 30 --delay 40 BackSpace
    xdotool type --delay 30 -- "$1"; sleep 0.8
    xdotool key Return; sleep 2.5
}
set_field() {  # X Y TEXT: replace a field's text
    click "$1" "$2" 0.3
    # One key press per frame or more: the toolkit sees a press and its
    # release within one frame as no press at all.
    xdotool key --delay 60 End; xdotool key --repeat 30 --delay 40 BackSpace
    xdotool type --delay 30 -- "$3"; sleep 0.3
}

i=0
while [ $i -lt 60 ]; do
    sleep 0.5
    shot 01_overview &&
        [ "$(convert "$out/01_overview.png" -format "%[hex:p{1350,870}]" info:)" = "F5F4F8" ] &&
        break
    i=$((i + 1))
done
alive "start"
xdotool mousemove 700 400; sleep 0.3

# Ctrl+K, "queue", the first hit (the M/M/1 queue) opened and answered.
xdotool key ctrl+k; sleep 0.3
xdotool type --delay 40 queue; sleep 1
shot 02_search_queue
xdotool key Return; sleep 2.5
alive "opening a search hit"
shot 03_queue_opened
expect_colour 03_queue_opened 200x30+405+640 128A5E "answer heading"

# The overview's example question, typed and sent with Enter: 1000 units.
click 612 43
xdotool type --delay 15 -- \
    "Break-even point with fixed costs = 10000, selling price = 25, variable cost per unit = 15."
sleep 0.3
xdotool key Return; sleep 3
alive "asking the break-even question"
shot 04_break_even_question
expect_colour 04_break_even_question 200x30+405+795 128A5E "answer heading"
# The window alone, as the README shows it (docs/korvel-window.png).
convert "$out/04_break_even_question.png" -crop 1320x860+40+20 +repage "$out/window.png"

# Inventory: a negative demand, then a text.
open_capability "economic order quantity"
set_field 630 507 "-5"
click 463 630 2
alive "a negative demand"
shot 05_eoq_negative_demand
expect_colour 05_eoq_negative_demand 300x25+400+700 B43A2A "refusal heading"
set_field 630 507 "abc"
click 463 630 2
alive "a text demand"
shot 06_eoq_text_demand
expect_colour 06_eoq_text_demand 300x25+400+700 B43A2A "refusal heading"

# Reliability: a negative failure rate.
open_capability "exponential reliability"
set_field 600 468 "-0.5"
click 466 526 2
alive "a negative failure rate"
shot 07_reliability_negative_rate
expect_colour 07_reliability_negative_rate 900x300+400+540 B43A2A "refusal heading"

# Scheduling: a text where the processing times go, then the times again.
open_capability "shortest processing time"
set_field 640 560 "abc"
click 466 616 2
alive "text processing times"
shot 08_spt_text_times
expect_colour 08_spt_text_times 900x300+400+600 B43A2A "refusal heading"
set_field 640 560 "6, 2, 8, 3, 9"
click 466 616 2

# Down to the figures, then the theme switched with them on the page.
xdotool mousemove 900 600
n=0
while [ $n -lt 15 ]; do xdotool click 5; sleep 0.1; n=$((n + 1)); done
sleep 1
shot 09_figures_light
expect_colour 09_figures_light 900x300+400+450 FFFFFF "light figure cards"
click 1238 43 1.5
alive "switching the theme"
shot 10_figures_dark
expect_colour 10_figures_dark 20x20+1340+860 121117 "dark page"

# About, after one click and nothing else: the window shows without the
# mouse moving again.
xdotool mousemove 1313 43; sleep 0.5
xdotool click 1; sleep 1.5
alive "opening About"
shot 12_about
[ "$(count 12_about 400x40+470+360 FF5C93)" -gt 200 ] ||
    fail "12_about: About did not open after one click (no title in the accent)"
# Opened after the switch, it is drawn in the dark theme too.
expect_colour 12_about 300x40+500+560 1D1C25 "dark About window"
[ "$(count 12_about 300x40+500+560 FFFFFF)" -lt 100 ] || fail "12_about: a light About window"

kill $pid 2>/dev/null
wait $pid 2>/dev/null
exit $status
