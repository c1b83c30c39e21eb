# Sourced: starts a virtual X display of our own (tests never use the user's screen) and
# stops it on exit.
start_virtual_display() {
    local number
    for number in $(seq 91 120); do
        if [[ ! -e /tmp/.X11-unix/X$number && ! -e /tmp/.X$number-lock ]]; then
            break
        fi
    done
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    TSV_XVFB_PID=$!
    trap 'kill "$TSV_XVFB_PID" 2>/dev/null || true' EXIT
    export DISPLAY=":$number"
    for _ in $(seq 50); do
        [[ -e /tmp/.X11-unix/X$number ]] && return
        sleep 0.1
    done
    echo "virtual display did not start" >&2
    return 1
}
