#!/usr/bin/env bash
# CTest's emulator for the cross build: runs one Windows program under Wine.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
exec wine "$@"
