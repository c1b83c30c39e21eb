# Sourced by the test command and by CTest's emulator: the tests of this clone run in a
# Wine prefix of their own under build/, never in the play command's.
: "${TSV_WINEPREFIX:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine32-test}"
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
