#!/usr/bin/env bash
# CTest's emulator for the cross build: runs one Windows program under Wine, in the tests'
# own prefix.
set -euo pipefail
source "$(dirname "$0")/wine-test-env.sh"
exec wine "$@"
