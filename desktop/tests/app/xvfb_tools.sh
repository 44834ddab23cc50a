# Sourced by the window tests under Xvfb.
#
# ImageMagick's tools and xdotool by their full paths, since another `convert`
# may stand earlier on PATH; as functions, so a check handed to xvfb_shot.sh
# calls them by name too.
convert() { /usr/bin/convert "$@"; }
import() { /usr/bin/import "$@"; }
compare() { /usr/bin/compare "$@"; }
xdotool() { /usr/bin/xdotool "$@"; }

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
