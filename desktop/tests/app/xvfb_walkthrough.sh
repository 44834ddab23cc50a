#!/bin/sh
# A new user's first minutes with the program on a real X server (Xvfb),
# driven by real key presses and mouse clicks, one screenshot kept per step:
# the overview; Ctrl+K "queue" and the first hit opened; the overview's
# break-even question typed in the top bar (answered); three capabilities of
# three topics given a negative or a text value (a message, never a crash);
# the theme switched with figures on the page; About opened by one click.
# Each step waits for what it checks, for 60 seconds at most, so a slow
# machine is no reason to fail.
# Usage: xvfb_walkthrough.sh PROGRAM OUTDIR. Exits 77 (skipped) when Xvfb,
# ImageMagick or xdotool is missing, except under CI.
set -u
. "$(dirname "$0")/xvfb_tools.sh"
if [ "${1:-}" != "--inside" ]; then
    need xvfb-run xauth import convert compare xdotool
    mkdir -p "$2/walkthrough"
    rm -f "$2"/walkthrough/*.png
    exec xvfb-run -n "$(first_display)" -a -s "-screen 0 1400x900x24" "$0" --inside "$1" "$2/walkthrough"
fi
program=$2
out=$3
status=0
fail() { echo "FAIL: $*"; status=1; }

env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY "$program" --theme light & pid=$!

shot() { import -window root "$out/$1.png" 2>/dev/null; }
# How many pixels of a region (WxH+X+Y, screen coordinates) have one colour.
count() { convert "$out/$1.png" -crop "$2" txt:- | grep -c "#$3"; }
# A fresh screenshot SHOT with more than LEAST (20) pixels of colour HEX in REGION.
shows() { shot "$1" && [ "$(count "$1" "$2" "$3")" -gt "${4:-20}" ]; }
until_shown() {  # SHOT REGION HEX WHAT [LEAST]
    wait_for 60 "shows $1 $2 $3 ${5:-20}" || fail "$1: no $4 (#$3 in $2)"
}
alive() { kill -0 $pid 2>/dev/null || { fail "the program ended during: $1"; exit 1; }; }

# A region (WxH+X+Y) of the screen now, its raw pixels kept as NAME, and
# whether two kept ones agree.
region() { import -window root -crop "$2" +repage "rgb:$out/region_$1" 2>/dev/null; }
same() { cmp -s "$out/region_$1" "$out/region_$2"; }
# changed REGION COMMAND...: COMMAND, then the wait until REGION shows it (a
# field's text cursor, a page opened).
changed() {
    where=$1
    shift
    region before "$where"
    "$@"
    wait_for 60 'region now "$where" && ! same before now' ||
        { fail "nothing changed in $where after: $*"; return 1; }
}
# after REGION COMMAND...: changed, then the wait until REGION holds still
# over half a second (an answer computed, a list filtered).
after() {
    changed "$@" || return
    wait_for 60 'mv "$out/region_now" "$out/region_last"; sleep 0.5;
                 region now "$where" && same last now' ||
        fail "$where did not settle after: $*"
}
# A key pressed TIMES (1) times, its press and its release each held across a
# frame, as a person types: the window hands a tap within one frame over in
# two frames itself, and this walk does not lean on that.
key() {  # KEY [TIMES]
    presses=""
    n=${2:-1}
    while [ "$n" -gt 0 ]; do
        presses="$presses keydown $1 sleep 0.1 keyup $1 sleep 0.1"
        n=$((n - 1))
    done
    # shellcheck disable=SC2086  # one xdotool command per word
    xdotool $presses
}
# No window manager: the centred 1320 x 860 window sits at (40, 20), so the
# coordinates below are the window's plus (40, 20).
SEARCH_BOX=300x24+54+78
HITS=300x360+52+112
PAGE=900x780+400+80
click() { xdotool mousemove "$1" "$2" click 1; }
# A field of the left column at (X, Y), taken by a click: its text cursor
# shows left of the point, at the end of its text.
field_at() { echo "500x16+$(($1 - 400))+$(($2 - 8))"; }
open_capability() {  # search text, then Enter opens the first hit, answered
    changed $SEARCH_BOX key ctrl+k
    key BackSpace 30
    after $HITS xdotool type --delay 30 -- "$1"
    after $PAGE key Return
}
set_field() {  # X Y TEXT: replace a field's text
    changed "$(field_at "$1" "$2")" click "$1" "$2"
    key End
    key BackSpace 30
    xdotool type --delay 30 -- "$3"
}

wait_for 60 'shot 01_overview &&
    [ "$(pixel "$out/01_overview.png" 1350 870)" = "F5F4F8" ]' ||
    fail "01_overview: no light overview"
alive "start"
xdotool mousemove 700 400

# Ctrl+K, "queue", the first hit (the M/M/1 queue) opened and answered.
changed $SEARCH_BOX key ctrl+k
after $HITS xdotool type --delay 40 queue
shot 02_search_queue
key Return
alive "opening a search hit"
until_shown 03_queue_opened 200x30+405+640 128A5E "answer heading"

# The overview's example question, typed and sent with Enter: 1000 units.
changed 900x24+150+31 click 612 43
xdotool type --delay 15 -- \
    "Break-even point with fixed costs = 10000, selling price = 25, variable cost per unit = 15."
key Return
alive "asking the break-even question"
until_shown 04_break_even_question 200x30+405+795 128A5E "answer heading"
# The window alone, as the README shows it (docs/korvel-window.png).
convert "$out/04_break_even_question.png" -crop 1320x860+40+20 +repage "$out/window.png"

# Inventory: a negative demand, then a text.
open_capability "economic order quantity"
set_field 630 507 "-5"
click 463 630
alive "a negative demand"
until_shown 05_eoq_negative_demand 300x25+400+700 B43A2A "refusal heading"
set_field 630 507 "abc"
after $PAGE click 463 630
alive "a text demand"
until_shown 06_eoq_text_demand 300x25+400+700 B43A2A "refusal heading"

# Reliability: a negative failure rate.
open_capability "exponential reliability"
set_field 600 468 "-0.5"
click 466 526
alive "a negative failure rate"
until_shown 07_reliability_negative_rate 900x300+400+540 B43A2A "refusal heading"

# Scheduling: a text where the processing times go, then the times again.
open_capability "shortest processing time"
set_field 640 560 "abc"
click 466 616
alive "text processing times"
until_shown 08_spt_text_times 900x300+400+600 B43A2A "refusal heading"
set_field 640 560 "6, 2, 8, 3, 9"
after $PAGE click 466 616

# Down to the figures, then the theme switched with them on the page.
xdotool mousemove 900 600
after $PAGE xdotool click --repeat 15 --delay 100 5
until_shown 09_figures_light 900x300+400+450 FFFFFF "light figure cards"
click 1238 43
alive "switching the theme"
until_shown 10_figures_dark 20x20+1340+860 121117 "dark page"

# About, after one click and nothing else: the window shows without the
# mouse moving again.
click 1313 43
alive "opening About"
until_shown 12_about 400x40+470+360 FF5C93 "About after one click (its title in the accent)" 200
# Opened after the switch, it is drawn in the dark theme too.
[ "$(count 12_about 300x40+500+560 1D1C25)" -gt 20 ] || fail "12_about: no dark About window"
[ "$(count 12_about 300x40+500+560 FFFFFF)" -lt 100 ] || fail "12_about: a light About window"

kill $pid 2>/dev/null
wait $pid 2>/dev/null
exit $status
