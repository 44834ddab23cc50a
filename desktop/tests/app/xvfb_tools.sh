# Sourced by the window tests under Xvfb.
#
# ImageMagick's tools and xdotool by their full paths, since another `convert`
# may stand earlier on PATH; as functions, so a check handed to xvfb_shot.sh
# calls them by name too.
convert() { /usr/bin/convert "$@"; }
import() { /usr/bin/import "$@"; }
compare() { /usr/bin/compare "$@"; }
xdotool() { /usr/bin/xdotool "$@"; }

# pixel PNG X Y: the colour at (X, Y) of a screenshot, as RRGGBB.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }

# colour_count PNG #RRGGBB: how many pixels of a screenshot have that colour
# (thin letters are told by their count rather than by one point).
colour_count() {
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format "%[fx:round(mean*w*h)]" info:
}

# check_pixel PNG X Y RRGGBB: says so and sets status=1 when the colour at
# (X, Y) is another.
check_pixel() {
    got=$(pixel "$1" "$2" "$3")
    if [ "$got" != "$4" ]; then
        echo "pixel ($2, $3): $got, expected $4"
        status=1
    fi
}

# The first X display number to try: spread by process so that X servers
# started at the same moment by other runs on the machine (which begin at 99)
# seldom ask for the same one.
first_display() { echo $((100 + $$ % 800)); }

# need TOOL...: each of /usr/bin/TOOL must be there. A missing one skips the
# test (77) on a developer's machine; under CI, which installs them all, it
# fails, so the window never goes untested there without a word.
need() {
    for tool in "$@"; do
        [ -x "/usr/bin/$tool" ] || not_here "no $tool"
    done
}
not_here() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $1 (under CI a window test is never skipped)"
        exit 1
    fi
    echo "skipped: $1"
    exit 77
}

# wait_for SECONDS CHECK: CHECK (a shell command) tried until it succeeds, for
# at most SECONDS of the clock however slowly each try runs; false when the
# time ran out.
wait_for() {
    deadline=$(($(date +%s) + $1))
    until eval "$2"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}
