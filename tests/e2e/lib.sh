# Shared by the end-to-end tests: a private Xvfb server per test, real windows driven with
# xdotool, screenshots read with ImageMagick. Source it from a test script.
set -euo pipefail

E2E_OUT=${E2E_OUT:-$(mktemp -d)}
mkdir -p "$E2E_OUT"

# A missing tool skips the test (exit 77, which CTest reports as skipped), except under the
# test script (QUILL_TEST_STRICT set), which installs every tool: there it is a failure.
need_tools() {
    local tool missing=()
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    [ -n "${QUILL_TEST_STRICT:-}" ] && fail "missing tools: ${missing[*]}"
    echo "SKIP: missing tools: ${missing[*]}"
    exit 77
}

# Starts a fresh Xvfb (NumLock and the keyboard state live in the server) and exports DISPLAY.
# The server picks a free display itself (-displayfd), so tests can start servers in parallel.
start_xvfb() {
    need_tools Xvfb xdotool import compare
    local fifo="$E2E_OUT/xvfb-display"
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$E2E_OUT/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local n=""
    read -r -t 20 n <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$n" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$n"
    export QT_QPA_PLATFORM=xcb
    trap stop_xvfb EXIT
}

stop_xvfb() {
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
}

# Waits until a window whose name matches the pattern is mapped; prints its id.
wait_window() {
    local pattern=$1 timeout=${2:-20} id=""
    local deadline=$((SECONDS + timeout))
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "window '$pattern' did not appear" >&2
    return 1
}

# Waits until no visible window matches the pattern.
wait_window_gone() {
    local pattern=$1 timeout=${2:-20}
    local deadline=$((SECONDS + timeout))
    while [ $SECONDS -lt $deadline ]; do
        xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    echo "window '$pattern' is still there" >&2
    return 1
}

# Sends keys to the focused window and gives the program time to handle them.
keys() {
    xdotool key --delay 30 "$@"
    sleep 0.3
}

# Saves a screenshot of the whole screen (or of one window id) as PNG.
screenshot() {
    local file=$1 window=${2:-root}
    import -window "$window" "$file"
}

# A screenshot once the window has stopped changing: two shots in a row the same (on a busy
# machine the program may still be painting when the fixed pause after the keys is over).
settled_screenshot() {
    local file=$1 window=${2:-root} try
    import -window "$window" "$file"
    for try in 1 2 3 4 5 6 7 8; do
        sleep 0.15
        import -window "$window" "$file.next.png"
        if [ "$(compare -metric AE "$file" "$file.next.png" null: 2>&1 || true)" = 0 ]; then
            rm -f "$file.next.png"
            return 0
        fi
        mv "$file.next.png" "$file"
    done
}

# Prints "r g b" of one pixel of a PNG.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
