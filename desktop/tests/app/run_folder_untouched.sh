#!/bin/sh
# Test programs run from an empty folder leave it empty: a toolkit context
# saves no settings file there, and renders go to the build's own folder.
# Usage: run_folder_untouched.sh FOLDER PROGRAM[=GTEST_FILTER]...
set -u
folder=$1
shift
status=0
for run in "$@"; do
    program=${run%%=*}
    filter='*'
    [ "$program" = "$run" ] || filter=${run#*=}
    rm -rf "$folder" && mkdir -p "$folder" || exit 1
    (cd "$folder" && SDL_VIDEODRIVER=offscreen "$program" --gtest_filter="$filter" >/dev/null 2>&1) ||
        { echo "$program failed"; status=1; }
    left=$(ls -A "$folder")
    if [ -n "$left" ]; then
        echo "$program wrote into the folder it ran from: $left"
        status=1
    fi
done
exit $status
