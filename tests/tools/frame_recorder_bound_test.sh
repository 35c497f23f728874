#!/usr/bin/env bash
# The frame recorder stops a run whose record passes its bound, with status 3 and a message that
# names the bound and the frame, and removes the record, so that a drawing change multiplying its
# calls cannot fill the disk.
#
#   frame_recorder_bound_test.sh GAME RECORDER
set -u
game=$1
recorder=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    ZARVELLO_FRAME_RECORD="$work/record" ZARVELLO_FRAME_RECORD_MB=1 LD_PRELOAD="$recorder" \
    "$game" --seed 3 --data-dir "$work/data" --frames 200 2>"$work/log"
status=$?
failed=0
if [[ $status != 3 ]]; then
    echo "the run ended with status $status, not 3"
    failed=1
fi
if ! grep -q "frame recorder: the record passed its bound of 1 MB in frame [0-9]*, in SDL_" \
    "$work/log"; then
    echo "no message naming the bound and the frame:"
    cat "$work/log"
    failed=1
fi
if [[ -e $work/record ]]; then
    echo "the record was left behind"
    failed=1
fi
exit $failed
