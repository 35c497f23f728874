#!/usr/bin/env bash
# Builds the libraries of the browser version (SDL2, FreeType, SDL2_ttf, SDL2_image) with
# Debian's emscripten, from Debian's own source packages. Emscripten's ports would download
# them from elsewhere, so they are not used.
#
# Everything lives in the cache folder ($ZARVELLO_WEB_CACHE, by default ~/.cache/zarvello-web),
# outside any build folder, so a clean build or a new worktree reuses it: sources/ holds the
# unpacked packages, prefix/ the installed static libraries and their CMake files. A library
# is built again only when its Debian version changes. Prints the prefix as its last line.
set -euo pipefail

source "$(dirname "$0")/web-env.sh"
source "$(dirname "$0")/as-root.sh"
cache=$ZARVELLO_WEB_CACHE
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

mkdir -p "$cache/sources" "$cache/prefix"
sources=$cache/sources
prefix=$cache/prefix

packages=(libsdl2 freetype libsdl2-ttf libsdl2-image)

# Everything but the prefix goes to standard error, which tools/web.sh shows.
say() { echo "web-deps: $*" >&2; }

# apt-get source needs source lists; adds Debian's for the suites the machine already uses.
add_source_lists() {
    local deb822=/etc/apt/sources.list.d/debian.sources one_line=/etc/apt/sources.list
    local added
    if [[ -f $deb822 ]]; then
        added=/etc/apt/sources.list.d/zarvello-deb-src.sources
        sed 's/^Types: deb$/Types: deb-src/' "$deb822" | as_root tee "$added" >/dev/null
    elif [[ -f $one_line ]] && grep -q '^deb ' "$one_line"; then
        added=/etc/apt/sources.list.d/zarvello-deb-src.list
        sed -n 's/^deb /deb-src /p' "$one_line" | as_root tee "$added" >/dev/null
    else
        say "no Debian package lists to derive the source lists from"
        exit 1
    fi
    say "apt has no source package lists, which apt-get source needs: added $added" \
        "(Debian's own, for the suites of the machine's package lists; remove it to undo)"
    as_root apt-get update -qq
}

# Ninja's "[done/total]" lines of one build, shown every tenth of the way; the full output goes
# to the log.
show_progress() {
    local package=$1 log=$2 shown=-1 line tenth
    while IFS= read -r line; do
        echo "$line" >>"$log"
        if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
            tenth=$((BASH_REMATCH[1] * 10 / BASH_REMATCH[2]))
            if ((tenth != shown)); then
                shown=$tenth
                say "$package: $((tenth * 10))% (${BASH_REMATCH[1]} of ${BASH_REMATCH[2]} steps)"
            fi
        fi
    done
}

# The source package's version as apt sees it now, from the one query made at the start (each
# query reads apt's whole cache, which takes seconds).
candidate_version() {
    sed -n "s/^'[^']*' $1_\([^ ]*\)\.dsc .*/\1/p" <<<"$source_uris"
}

# Unpacks the source package with Debian's patches applied; echoes the folder.
unpack() {
    local package=$1 version=$2
    local folder=$sources/$package-$version
    if [[ ! -d $folder ]]; then
        local download=$sources/.download-$package
        rm -rf "$download"
        mkdir -p "$download"
        (cd "$download" && apt-get source -qq "$package=$version" >/dev/null 2>&1) || {
            say "apt-get source $package=$version failed"
            exit 1
        }
        mv "$(find "$download" -mindepth 1 -maxdepth 1 -type d -print -quit)" "$folder"
        rm -rf "$download"
    fi
    echo "$folder"
}

# build PACKAGE [CMAKE OPTIONS...]: configures, builds and installs the package into the
# prefix, unless the same version is installed already.
build() {
    local package=$1
    shift
    local version stamp
    version=$(candidate_version "$package")
    [[ -n $version ]] || {
        say "apt knows no source package $package"
        exit 1
    }
    stamp=$prefix/.$package.version
    if [[ -f $stamp && $(cat "$stamp") == "$version" ]]; then
        return
    fi
    say "building $package $version for the browser (once per Debian version; log in" \
        "$sources/$package-$version/web-build.log)"
    local folder
    folder=$(unpack "$package" "$version")
    rm -rf "$folder/web-build"
    emcmake cmake -S "$folder" -B "$folder/web-build" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        "$@" >"$folder/web-build.log" 2>&1 &&
        cmake --build "$folder/web-build" 2>&1 | show_progress "$package" "$folder/web-build.log" &&
        cmake --install "$folder/web-build" >>"$folder/web-build.log" 2>&1 || {
        say "building $package failed; the log is $folder/web-build.log"
        tail -20 "$folder/web-build.log" >&2
        exit 1
    }
    echo "$version" >"$stamp"
}

if ! source_uris=$(apt-get source --print-uris -qq "${packages[@]}" 2>/dev/null); then
    add_source_lists
    source_uris=$(apt-get source --print-uris -qq "${packages[@]}")
fi
[[ -f $toolchain ]] || {
    say "no emscripten toolchain at $toolchain (apt-get install emscripten)"
    exit 1
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
# Only the screenshot's PNG writer is used; it needs no image library, and loading goes through
# the bundled stb_image.
image_options=()
for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
    image_options+=("-DSDL2IMAGE_$format=OFF")
done
build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BACKEND_STB=ON "${image_options[@]}" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
echo "$prefix"
