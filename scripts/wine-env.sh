# Sourced by the scripts that run the program under Wine: one 32-bit prefix, kept outside
# the source tree and reused between runs. The play command has one prefix for the user;
# each clone's tests have their own (see wine-test-env.sh), so a test run never touches
# the user's game or another clone's run.
# Wine wants a home of its own; a bare CI environment may not say where it is.
if [[ -z "${HOME:-}" ]]; then
    HOME="$(getent passwd "$(id -u)" | cut -d: -f6)"
    export HOME
fi
: "${TSV_WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/tsvetnyak/wine32}"
export TSV_WINEPREFIX
export WINEPREFIX="$TSV_WINEPREFIX"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
