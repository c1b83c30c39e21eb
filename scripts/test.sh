#!/usr/bin/env bash
# Builds everything and runs every test: the core natively under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the 32-bit Windows build (core tests and window tests)
# under Wine on a virtual display, and the download zip (package.sh) opened and started.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/install-deps.sh

jobs="$(nproc)"
echo "== native build (sanitizers) =="
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSV_SANITIZE=ON >/dev/null
cmake --build build/native -j "$jobs"
echo "== native tests =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/native --output-on-failure -j "$jobs"

# The win32 build makes the download zip too; its tests open it.
echo "== win32 build and package =="
cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" >/dev/null
cmake --build build/win32 -j "$jobs"

echo "== win32 tests under Wine =="
scripts/wine-tests.sh
