#!/usr/bin/env bash
# Makes the Wine prefix ready and sets what headless runs need: no window manager
# decorations (a top-level window then costs milliseconds, not seconds), a monospace
# Cyrillic "Courier New", and the screen's pixels per inch (96 unless TSV_DPI says).
# A prefix is marked ready only once every step has worked; one without the mark (left
# half-made by an interrupted run) is removed and made anew. A step that fails stops the
# run with a message saying which.
# Usage: wine-setup.sh [--tests]   (--tests: the prefix of this clone's tests)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [[ "${1:-}" == "--tests" ]]; then
    source "$here/wine-test-env.sh"
else
    source "$here/wine-env.sh"
fi

# Raised when what the prefix needs changes, so that older prefixes are made anew.
readonly setup_version=2
ready_mark="$WINEPREFIX/.tsvetnyak-ready"

fail() {
    echo "wine-setup: $*" >&2
    echo "wine-setup: the Wine prefix $WINEPREFIX is not ready; fix the cause and run again" >&2
    exit 1
}

if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
    fail "wine is not installed (scripts/install-deps.sh installs it)"
fi

if [[ -d "$WINEPREFIX" && "$(cat "$ready_mark" 2>/dev/null)" != "$setup_version" ]]; then
    if [[ -n "$(ls -A "$WINEPREFIX")" && ! -e "$WINEPREFIX/drive_c" && ! -e "$WINEPREFIX/system.reg" ]]; then
        fail "$WINEPREFIX holds files but is no Wine prefix; not touching it"
    fi
    echo "wine-setup: $WINEPREFIX is incomplete or from an older set-up; making it anew" >&2
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX" || fail "cannot remove the old prefix"
fi

if [[ ! -d "$WINEPREFIX" ]]; then
    echo "wine-setup: creating the Wine prefix $WINEPREFIX (once, about 20 s)"
    mkdir -p "$WINEPREFIX" || fail "cannot create the folder"
    log="$(mktemp)"
    if ! wineboot -i >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        rm -f "$log"
        fail "wineboot could not create the prefix"
    fi
    rm -f "$log"
    wineserver -w || true
    [[ -f "$WINEPREFIX/system.reg" ]] || fail "wineboot left no registry (system.reg)"
fi

# Wine draws the caption buttons with Marlett; without a copy in the prefix they come out
# as letters.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
for font in marlett.ttf tahoma.ttf tahomabd.ttf; do
    if [[ -f /usr/share/wine/fonts/$font && ! -f $fonts/$font ]]; then
        cp "/usr/share/wine/fonts/$font" "$fonts/" || fail "cannot copy the font $font"
    fi
done

reg() {
    local output
    if ! output="$(wine reg add "$@" /f 2>&1 </dev/null)"; then
        echo "$output" | tail -n 5 >&2
        fail "cannot set the registry value $1 $3"
    fi
}
reg 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
reg 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N
reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v 'Courier New' /t REG_SZ /d 'Liberation Mono'
reg 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "${TSV_DPI:-96}"
reg 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD /d "${TSV_DPI:-96}"
wineserver -w || true
echo "$setup_version" >"$ready_mark" || fail "cannot mark the prefix ready"
