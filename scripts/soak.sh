#!/usr/bin/env bash
# For contributors: runs the window tests N times (default 5) while every core is kept
# busy by other work, then prints each test that failed and how often. Builds the win32
# program first. Extra arguments go to ctest (e.g. -R Replay to soak a few tests).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

runs="${1:-5}"
shift || true
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/soak.sh [RUNS] [ctest arguments...]" >&2
    exit 2
fi

scripts/install-deps.sh
cmake -S . -B build/win32 -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" >/dev/null
cmake --build build/win32 -j "$(nproc)"

# One busy loop per core, at normal priority: the tests must cope with a loaded machine.
hogs=()
stop_hogs() {
    if ((${#hogs[@]})); then
        kill "${hogs[@]}" 2>/dev/null || true
    fi
}
trap stop_hogs EXIT
for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    hogs+=($!)
done

logs="$(mktemp -d)"
declare -A failures=()
failed_runs=0
for run in $(seq "$runs"); do
    echo "== soak run $run of $runs =="
    if scripts/wine-tests.sh -L window "$@" >"$logs/run$run.log" 2>&1; then
        grep -E 'tests passed|Total Test time' "$logs/run$run.log" || true
    else
        failed_runs=$((failed_runs + 1))
        while read -r name; do
            failures[$name]=$((${failures[$name]:-0} + 1))
        done < <(sed -n 's/^[[:space:]]*[0-9]\+ - \([^ ]*\) (.*)$/\1/p' "$logs/run$run.log")
        grep -E 'tests passed' "$logs/run$run.log" || tail -n 5 "$logs/run$run.log"
    fi
done

echo "== soak: $runs runs, $failed_runs with failures (logs in $logs) =="
for name in "${!failures[@]}"; do
    echo "${failures[$name]}/$runs  $name"
done | sort -rn
((failed_runs == 0))
