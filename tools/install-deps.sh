#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need, only those missing, through
# sudo when not run as root. `install-deps.sh web` adds what the browser version and its test
# need.
set -euo pipefail
source "$(dirname "$0")/as-root.sh"

packages=(git cmake ninja-build g++ clang libclang-rt-14-dev nlohmann-json3-dev libgtest-dev libgmock-dev
          libbenchmark-dev clang-format valgrind libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev
          xvfb xauth time
          fonts-dejavu-core python3-fonttools
          desktop-file-utils appstream dpkg-dev file man-db clang-tidy)
if [[ ${1:-} == web ]]; then
    # emscripten (with python3 and node) and the package tools that fetch the sources of the
    # browser's libraries; chromium and npm for the browser test. A node of another origin that
    # brings its own npm serves as well.
    packages+=(emscripten dpkg-dev chromium)
    command -v npm >/dev/null || packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
