# Sourced by the scripts that run the program under Wine: one 32-bit prefix, kept outside
# the source tree and reused between runs.
: "${TSV_WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/tsvetnyak/wine32}"
export WINEPREFIX="$TSV_WINEPREFIX"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
