# Sourced: starts a virtual X display of our own (tests never use the user's screen) and
# stops it on exit. Xvfb itself picks a free display number, so two runs at the same time
# never share one.
start_virtual_display() {
    local number_file
    number_file="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    TSV_XVFB_PID=$!
    trap 'kill "$TSV_XVFB_PID" 2>/dev/null || true' EXIT
    local number=""
    for _ in $(seq 100); do
        number="$(tr -dc 0-9 <"$number_file")"
        [[ -n "$number" ]] && break
        if ! kill -0 "$TSV_XVFB_PID" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    rm -f "$number_file"
    if [[ -z "$number" ]]; then
        echo "virtual display did not start (Xvfb)" >&2
        return 1
    fi
    export DISPLAY=":$number"
}
