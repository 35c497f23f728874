#!/usr/bin/env bash
# Makes the game's sound clips in assets/audio/ from sine tones with sox (apt-get install sox):
# mono, 16-bit, 44.1 kHz. Repeatable mode (-R) and no dither make the same sox write the same bytes.
#   select.wav     a wave switched on: a quick rising fifth, bright
#   deselect.wav   a wave switched off: a quick falling fourth, lower and softer
#   completed.wav  a level solved: a major arpeggio that rings out
set -euo pipefail
cd "$(dirname "$0")/.."
command -v sox >/dev/null || { echo "make-sounds.sh needs sox: apt-get install sox" >&2; exit 1; }

out=assets/audio
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
format=(-R -D -r 44100 -b 16 -c 1)

# note FILE FREQUENCY SECONDS GAIN: a tone with a soft octave above it, a 5 ms attack and a fade
# over its whole length, so that it sounds struck rather than held.
note() {
    local octave
    octave=$(awk -v f="$2" 'BEGIN { printf "%.2f", 2 * f }')
    sox -R -r 44100 -c 2 -n "${format[@]}" "$1" synth "$3" sine "$2" sine "$octave" \
        remix 1v0.8,2v0.2 fade q 0.005 "$3" "$3" gain -n "$4"
}

# chain OUTPUT GAP FILE...: the notes one after another, each starting GAP seconds after the one
# before it and ringing on under the next.
chain() {
    local output=$1 gap=$2
    shift 2
    local inputs=() delay=0 i=0
    for file in "$@"; do
        sox "${format[@]}" "$file" "$work/delayed$i.wav" pad "$delay"
        inputs+=("$work/delayed$i.wav")
        delay=$(awk -v d="$delay" -v g="$gap" 'BEGIN { printf "%.3f", d + g }')
        i=$((i + 1))
    done
    if ((${#inputs[@]} == 1)); then
        cp "${inputs[0]}" "$work/mixed.wav"
    else
        sox "${format[@]}" -m "${inputs[@]}" "$work/mixed.wav"
    fi
    sox "${format[@]}" "$work/mixed.wav" "$output" gain -n -3
}

note "$work/e5.wav" 659.25 0.16 -6
note "$work/b5.wav" 987.77 0.20 -6
chain "$out/select.wav" 0.06 "$work/e5.wav" "$work/b5.wav"

note "$work/g4.wav" 392.00 0.14 -8
note "$work/d4.wav" 293.66 0.18 -8
chain "$out/deselect.wav" 0.06 "$work/g4.wav" "$work/d4.wav"

note "$work/c5.wav" 523.25 0.5 -6
note "$work/e5long.wav" 659.25 0.5 -6
note "$work/g5.wav" 783.99 0.6 -6
note "$work/c6.wav" 1046.50 0.9 -6
chain "$out/completed.wav" 0.1 "$work/c5.wav" "$work/e5long.wav" "$work/g5.wav" "$work/c6.wav"

# A refused tap: the same low note twice, short and soft.
note "$work/a3.wav" 220.00 0.08 -12
chain "$out/refused.wav" 0.11 "$work/a3.wav" "$work/a3.wav"

for clip in select deselect completed refused; do
    echo "$out/$clip.wav: $(soxi -D "$out/$clip.wav") s"
done
