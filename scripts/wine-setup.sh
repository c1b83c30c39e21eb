#!/usr/bin/env bash
# Creates the Wine prefix once and sets what headless runs need: no window manager
# decorations (a top-level window then costs milliseconds, not seconds), a monospace
# Cyrillic "Courier New", and the screen's pixels per inch (96 unless TSV_DPI says).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"

if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
fi
# Wine draws the caption buttons with Marlett; without a copy in the prefix they come out
# as letters.
for font in marlett.ttf tahoma.ttf tahomabd.ttf; do
    if [[ -f /usr/share/wine/fonts/$font && ! -f $WINEPREFIX/drive_c/windows/Fonts/$font ]]; then
        cp "/usr/share/wine/fonts/$font" "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
done
reg() { wine reg add "$@" /f >/dev/null 2>&1; }
reg 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
reg 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N
reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v 'Courier New' /t REG_SZ /d 'Liberation Mono'
reg 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "${TSV_DPI:-96}"
reg 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD /d "${TSV_DPI:-96}"
wineserver -w || true
