#!/usr/bin/env bash
# Builds the download for Windows players: build/win32/package/tsvetnyak-<version>-win32.zip
# (the stripped Release program and ПРОЧТИ.txt) with SHA256SUMS beside it. The same
# commit gives the same bytes in any clone, folder or time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/install-deps.sh
cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" >/dev/null
cmake --build build/win32 -j "$(nproc)" --target tsvetnyak_package

echo "== build/win32/package =="
ls -l build/win32/package/*.zip
cat build/win32/package/SHA256SUMS
