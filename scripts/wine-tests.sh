#!/usr/bin/env bash
# Runs the tests of the win32 build under Wine, on a virtual display and in this clone's
# own Wine prefix; arguments go to ctest (e.g. -L window, -R Replay). What it stops at the
# end is only the Wine server it started. Two runs in one clone take turns on the prefix.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

source scripts/wine-test-env.sh
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
if ! flock -n 9; then
    echo "another test run of this clone uses $WINEPREFIX; waiting for it"
    flock 9
fi

source scripts/xvfb.sh
start_virtual_display
scripts/wine-setup.sh --tests
# A persistent server, warmed up with its output detached: otherwise Wine's background
# services hold the test runner's pipes open and every test waits for them.
wineserver -p
stop_server() {
    wineserver -k 2>/dev/null || true
    kill "$TSV_XVFB_PID" 2>/dev/null || true
}
trap stop_server EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
ctest --test-dir build/win32 --output-on-failure "$@"
