#!/usr/bin/env bash
# Builds the game and starts it under Wine on this desktop ($DISPLAY). The record table
# (a hidden file) lives in ~/.local/share/tsvetnyak, the game's working directory.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if [[ -z "${DISPLAY:-}" ]]; then
    echo "play.sh: no display (DISPLAY is not set)" >&2
    exit 1
fi

build="${TSV_BUILD_DIR:-build/win32}"
scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tsvetnyak
scripts/wine-setup.sh
source scripts/wine-env.sh

data="${XDG_DATA_HOME:-$HOME/.local/share}/tsvetnyak"
mkdir -p "$data"
cd "$data"
exec wine "$root/$build/src/app/tsvetnyak.exe"
