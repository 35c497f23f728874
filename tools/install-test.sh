#!/usr/bin/env bash
# Checks the desktop install of a build folder (default build/gcc) as a packager would: every
# file where it belongs after `DESTDIR=... cmake --install`, the menu entry and the AppStream
# metainfo valid, the Debian package's files and dependencies, and the installed game playing a
# headless script and drawing a window's frame with the system's fonts out of reach. Run by
# tools/test.sh after the build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/gcc}
app_id=example.zarvello.Zarvello

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

expected=(
    usr/bin/zarvello
    usr/bin/zarvello-levels
    usr/share/applications/$app_id.desktop
    usr/share/metainfo/$app_id.metainfo.xml
    usr/share/man/man6/zarvello.6.gz
    usr/share/man/man1/zarvello-levels.1.gz
    usr/share/zarvello/PrivacyPolicy/policy.html
    usr/share/doc/zarvello/copyright
    usr/share/doc/zarvello/DejaVuSans-LICENSE.txt
    usr/share/doc/zarvello/README.md
)
for size in 16 24 32 48 64 128 256 512; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
(cd "$root" && find . -type f | sed 's|^\./||' | sort) >"$work/installed"
if ! diff -u "$work/expected" "$work/installed"; then
    echo "install-test: the install puts files elsewhere than expected (- expected, + installed)"
    exit 1
fi
for size in 16 24 32 48 64 128 256 512; do
    file "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" |
        grep -q "PNG image data, $size x $size" || {
        echo "install-test: the ${size}x${size} icon is not a $size px PNG"
        exit 1
    }
done

desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
for page in man6/zarvello.6.gz man1/zarvello-levels.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -l "$root/usr/share/man/$page" 2>&1 >/dev/null)
    if [[ -n $warnings ]]; then
        echo "install-test: $page: $warnings"
        exit 1
    fi
done

# The package: the same files under /usr, the libraries' packages as dependencies, and none of
# what only building needs (headers, the system's font).
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/zarvello_*.deb)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort >"$work/packaged"
if ! diff -u "$work/expected" "$work/packaged"; then
    echo "install-test: the package holds other files than the install (- expected, + packaged)"
    exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libstdc++6 libc6; do
    [[ ", $depends," == *", $needed "* ]] || {
        echo "install-test: the package does not depend on $needed: $depends"
        exit 1
    }
done
if [[ $depends == *-dev* || $depends == *fonts-* ]]; then
    echo "install-test: the package depends on what only building needs: $depends"
    exit 1
fi
[[ $(dpkg-deb -f "$deb" Section) == games ]] || { echo "install-test: the section is not games"; exit 1; }

# The installed game on its own: a headless script to the next level, then a window's frame on
# SDL's dummy driver, which draws text in the built-in font. The system's fonts are hidden in a
# mount namespace of our own, where that is allowed.
cat >"$work/solve.txt" <<'SCRIPT'
2.2 tap AgreeButton
3.0 tap WaveButton_0
5.5 tap NextLevelButton
6.5 quit
SCRIPT
play() {
    "$root/usr/bin/zarvello" --headless --seed 4 --data-dir "$work/data" --script "$work/solve.txt"
    grep -q '"wavesProgress":1' "$work/data/uprf.dat"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/usr/bin/zarvello" --frames 90 \
        --data-dir "$work/data" --screenshot "$work/frame.png"
    "$root/usr/bin/zarvello-levels" endless --count 2 -o "$work/endless.json"
    "$root/usr/bin/zarvello-levels" check "$work/endless.json" >/dev/null
}
if unshare -m true 2>/dev/null; then
    export root work
    export -f play
    unshare -m bash -c 'mount -t tmpfs none /usr/share/fonts && play'
    echo "install-test: the installed game played with /usr/share/fonts hidden"
else
    echo "install-test: SKIPPED hiding the system's fonts: no mount namespace (needs root);" \
         "the installed game plays with them in reach"
    play
fi
file "$work/frame.png" | grep -q 'PNG image data' || { echo "install-test: no frame drawn"; exit 1; }
echo "install-test: the install, the package and the installed game are as a packager expects"
