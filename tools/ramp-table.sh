#!/usr/bin/env bash
# The README's ramp table: the solver's figures for a level file, per block of ten levels.
#   tools/ramp-table.sh [TOOL] [FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/release/app/levels/zarvello-levels}
file=${2:-assets/levels.json}

"$tool" solve "$file" | awk -F'[:,] *' '
    function span(low, high) { return low == high ? low : low "-" high }
    function row() {
        printf "| %d-%d | %s | %s | %s | %.1f-%.1f, mean %.1f |\n", first + 1, last + 1,
            span(wl, wh), span(al, ah), span(sl, sh), dl, dh, dsum / n
    }
    /^level / {
        split($1, head, " "); i = head[2]
        split($2, w, " "); split($3, a, " "); split($4, s, " "); split($7, d, " ")
        if (n > 0 && int(i / 10) != int(first / 10)) { row(); n = 0 }
        if (n == 0) { first = i; wl = wh = w[2]; al = ah = a[2]; sl = sh = s[2]; dl = dh = d[2]; dsum = 0 }
        last = i; n++; dsum += d[2]
        if (w[2] < wl) wl = w[2]; if (w[2] > wh) wh = w[2]
        if (a[2] < al) al = a[2]; if (a[2] > ah) ah = a[2]
        if (s[2] < sl) sl = s[2]; if (s[2] > sh) sh = s[2]
        if (d[2] + 0 < dl + 0) dl = d[2]; if (d[2] + 0 > dh + 0) dh = d[2]
    }
    BEGIN { print "| levels | waves | answers | sections | difficulty |"; print "|---|---|---|---|---|" }
    END { if (n > 0) row() }'
