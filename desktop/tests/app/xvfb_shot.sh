#!/bin/sh
# The program on a fresh Xvfb screen of 1400 x 900 with no window manager, so
# its centred 1320 x 860 window sits at (40, 20). The whole screen is taken
# until CHECK succeeds on the screenshot, for 60 seconds at most; the last
# screenshot stays at SHOT. CHECK is a shell command that finds the
# screenshot's path in $shot.
# On a loaded machine the program now and then cannot reach the fresh server
# and says it could not open its window; that run is given up at once and the
# server and program started again, at most three times, so a program that
# can never open its window still fails.
# Usage: xvfb_shot.sh SHOT CHECK PROGRAM [ARGUMENTS...]
set -u
. "$(dirname "$0")/xvfb_tools.sh"
attempt() {
xvfb-run -n "$(first_display)" -a -s "-screen 0 1400x900x24" sh -c '
    . "$1"
    shot=$2; check=$3
    shift 3
    errors=$(mktemp)
    env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY "$@" 2>"$errors" & pid=$!
    no_window=false
    taken() {
        if grep -q "could not open its window" "$errors"; then
            no_window=true
            return 0
        fi
        # The pointer starts in the middle of the screen, where it would
        # hover over whatever lies there. Without a window manager the window
        # follows the pointer only once it has been clicked: a click on the
        # empty part of the top bar, then the pointer leaves the window. (The
        # server puts the pointer back in the middle whenever its last client
        # leaves, so this is done while the program runs.)
        if [ -x /usr/bin/xdotool ]; then
            xdotool mousemove 1170 42 click 1 mousemove 0 0
        fi
        import -window root "$shot" 2>/dev/null && eval "$check"
    }
    wait_for 60 taken
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    cat "$errors" >&2
    rm -f "$errors"
    if $no_window; then exit 75; fi
    exit 0' sh "$(dirname "$0")/xvfb_tools.sh" "$@"
}
for try in 1 2 3; do
    attempt "$@"
    [ $? -eq 75 ] || exit 0
done
exit 0
