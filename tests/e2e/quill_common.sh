# Shared by Quill's end-to-end tests, on top of lib.sh: a private home, the quill binary, and
# clicks on dialog buttons (lib.sh has the close box and the focus).
# Source it after lib.sh with the build folder as $1.

BUILD=${1:?usage: $0 BUILD_DIR}
QUILL="$BUILD/editor/app/quill"
[ -x "$QUILL" ] || fail "no quill binary in $BUILD"

private_home "$E2E_OUT"
# Quill runs in the C locale, where a text without an encoding of its own is code page 1251,
# unless a test names another in QUILL_LOCALE before it sources this.
export LC_ALL=${QUILL_LOCALE:-C}
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

# Starts quill with the arguments and waits for its main window; sets APP_PID and WIN.
start_quill() {
    launch_app "$E2E_OUT/quill.out" "$E2E_OUT/quill.err" "$QUILL" "$@"
    WIN=$(wait_window " - Quill$") ||
        fail "the main window did not appear: $(cat "$E2E_OUT/quill.err") [$(xvfb_state)]"
    # The window comes before the file named on the command line: wait for its text (or the
    # message that it cannot be opened) before the keys go to it.
    if [ $# = 1 ] && [ "${1#-}" = "$1" ]; then
        local name i
        name=$(basename -- "$1")
        for i in $(seq 1 100); do
            window_name "$WIN" 2>/dev/null | grep -qF -- "$name" && break
            [ -n "$(find_dialogs '^Quill$')" ] && break
            sleep 0.1
        done
    fi
    focus_window "$WIN"
}

# Waits until the process (a child of this shell) ends and sets EXIT_CODE; fails on a timeout.
# Not for a command substitution: only this shell can collect its child's exit code.
wait_exit() {
    local pid=$1 timeout=${2:-20}
    local deadline=$((SECONDS + timeout))
    while kill -0 "$pid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
    EXIT_CODE=0
    wait "$pid" || EXIT_CODE=$?
    [ "$pid" = "${APP_PID:-}" ] && APP_PID=
    return 0
}

# Waits until Quill ends with exit code 0, or fails with the message.
expect_clean_exit() {
    wait_exit "$APP_PID" "${2:-20}" || fail "$1: Quill did not end"
    [ "$EXIT_CODE" = 0 ] || fail "$1: Quill ended with $EXIT_CODE"
}

# Waits until the file holds exactly the bytes printf makes of the format (a save has landed).
wait_for_bytes() {
    local file=$1 format=$2 timeout=${3:-10}
    local expected
    expected=$(printf "$format" | od -An -tx1 -v | tr -d ' \n')
    local deadline=$((SECONDS + timeout))
    while [ "$(hex "$file")" != "$expected" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# Clicks the centre of a dialog button given in dialog units (x y cx cy) of a template whose
# font has base units of base_x by base_y logical pixels.
click_dialog_units() {
    local win=$1 x=$2 y=$3 cx=$4 cy=$5 base_x=$6 base_y=$7
    local px=$(((x * base_x / 4 + (x + cx) * base_x / 4) / 2))
    local py=$(((y * base_y / 8 + (y + cy) * base_y / 8) / 2))
    click_window "$win" "$px" "$py"
}

# The file's bytes as hexadecimal, for comparing saved files exactly.
hex() { od -An -tx1 -v "$1" | tr -d ' \n'; }

# Waits for the framework's message box (captioned with the program's title), checks that its
# text was shown (by a screenshot kept as $2) and dismisses it with Escape.
dismiss_message() {
    local what=$1 shot=$2
    local box
    box=$(wait_dialog "^Quill$" 30) || fail "$what: no message box"
    screenshot "$E2E_OUT/$shot" root
    # On a busy machine (a sanitizer build) the box may take its key only once it has the
    # focus for good: ask again before giving up.
    local try
    for try in 1 2 3; do
        focus_window "$box"
        keys Escape
        wait_dialogs_gone "^Quill$" 7 2>/dev/null && return 0
        box=$(find_dialogs "^Quill$" | head -1)
        [ -n "$box" ] || return 0
    done
    fail "$what: the message box stayed"
}

# Save As through the menu and the real file dialog: types the path, then Tab (which reaches
# the type list) and the keys given (Down Down: the third type), then Return.
save_as() {
    local path=$1 dialog
    shift
    focus_window "$WIN"
    keys alt+f
    keys a
    dialog=$(wait_window "^Save a text$") || fail "no Save As dialog"
    focus_window "$dialog"
    sleep 0.3
    type_text "$path" 20
    keys Tab "$@" Return
    wait_window_gone "^Save a text$" || fail "the Save As dialog stayed"
}
