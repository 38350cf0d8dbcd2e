# Shared by the end-to-end tests: a private display server per test, real windows driven by
# real keys and clicks, screenshots read with ImageMagick. Source it from a test script.
#
# The display is Xvfb unless E2E_DISPLAY says otherwise: "sway" (a headless sway, keys and a
# pointer from our own client, wl_keys.c) or "weston" (a headless weston: no way to send keys
# or clicks there). A
# script that works on a display calls start_display and uses only the functions below for
# windows, keys, clicks and screenshots; start_xvfb stays for scripts that need X itself.
# QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and E2E_SWAY_SCALE / E2E_WESTON_SCALE (the
# compositor's output scale) scale the windows: coordinates given to these functions are
# logical pixels, screenshots are in device pixels (dev turns one into the other).
set -euo pipefail
# A command that fails outside fail() ends the script here: say which, or the test fails without
# a word.
trap 'e2e_status=$?; echo "$(basename "$0"): line $LINENO: \"$BASH_COMMAND\" ended with $e2e_status" >&2' ERR

# The programs' texts as written, whatever the developer's own language: a test of another
# language sets its locale after sourcing this.
unset LC_ALL LANGUAGE
export LC_MESSAGES=C

E2E_OUT=${E2E_OUT:-$(mktemp -d)}
mkdir -p "$E2E_OUT"
E2E_DISPLAY=${E2E_DISPLAY:-x11}
E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The exit code that makes CTest count a test as skipped.
E2E_SKIP=77

# Device pixels per logical pixel: Qt's own factor times the screen's.
e2e_scale() {
    local qt=${QT_SCALE_FACTOR:-1} screen=1
    if [ "$E2E_DISPLAY" = sway ]; then
        screen=${E2E_SWAY_SCALE:-1}
    elif [ "$E2E_DISPLAY" = weston ]; then
        screen=${E2E_WESTON_SCALE:-1}
    elif [ -n "${QT_SCREEN_SCALE_FACTORS:-}" ]; then
        # "2", "2;1" or "NAME=2;..." : the first screen's.
        screen=${QT_SCREEN_SCALE_FACTORS%%[;,]*}
        screen=${screen#*=}
    fi
    awk -v a="$qt" -v b="$screen" 'BEGIN { printf "%g\n", a * b }'
}
E2E_SCALE=$(e2e_scale)

# The screen: 1280 x 1024 logical pixels at every scale, so that a window that fits at scale 1
# fits when scaled too.
E2E_SCREEN="$(awk -v s="$E2E_SCALE" 'BEGIN { printf "%dx%d", 1280 * s, 1024 * s }')"

# Logical pixels to device pixels (what a screenshot shows), rounded as Qt rounds geometry.
dev() {
    awk -v n="$1" -v s="$E2E_SCALE" 'BEGIN { v = n * s; printf "%d\n", v < 0 ? -int(-v + 0.5) : int(v + 0.5) }'
}

# Device pixels to logical pixels.
logical() {
    awk -v n="$1" -v s="$E2E_SCALE" 'BEGIN { v = n / s; printf "%d\n", v + 0.5 }'
}

# Whether the display is scaled at all.
scaled() { [ "$E2E_SCALE" != 1 ]; }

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
# Each server asks for a display number of its own, at random above 100, instead of every
# server trying :0 first (-displayfd alone); -nopn makes a server that cannot have all its
# sockets give up (by default it runs on with some of them), and another number is tried.
start_xvfb() {
    need_tools Xvfb xdpyinfo xdotool import compare
    local fifo="$E2E_OUT/xvfb-display" attempt number n
    for attempt in $(seq 1 20); do
        number=$((100 + RANDOM % 900))
        rm -f "$fifo"
        mkfifo "$fifo"
        # The server writes its number to fd 3 once it takes connections.
        Xvfb ":$number" -nopn -displayfd 3 -screen 0 "${E2E_SCREEN}x24" -nolisten tcp 3>"$fifo" \
            >"$E2E_OUT/xvfb.log" 2>&1 &
        XVFB_PID=$!
        n=""
        read -r -t 20 n <"$fifo" || true
        rm -f "$fifo"
        if [ "$n" = "$number" ]; then
            # Seen on busy machines: a server that said it was ready refused the first client.
            # Ask it once ourselves before the test relies on it.
            if timeout 10 xdpyinfo -display ":$n" >/dev/null 2>&1; then
                export DISPLAY=":$n"
                export QT_QPA_PLATFORM=xcb
                trap stop_xvfb EXIT
                return 0
            fi
            echo "Xvfb :$n said it was ready but did not answer ($(xvfb_state "$n"))" >&2
        fi
        # Taken by another server, not started or not answering: try another number.
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    done
    XVFB_PID=
    echo "Xvfb did not start: $(tail -3 "$E2E_OUT/xvfb.log")" >&2
    return 1
}

# Starts a program in the background, its standard output to $1 and its errors to $2 (one file
# when both name the same), and sets APP_PID. On X11 it returns once the process shows a window
# or has ended: on a busy machine Qt has now and then found no X server at a display that had
# just answered, and such a start is tried again (twice at most) and said on stderr.
launch_app() {
    local out=$1 err=$2 try deadline
    shift 2
    for try in 1 2 3; do
        if [ "$out" = "$err" ]; then "$@" >"$out" 2>&1 & else "$@" >"$out" 2>"$err" & fi
        APP_PID=$!
        [ "$E2E_DISPLAY" = x11 ] || return 0
        deadline=$((SECONDS + 30))
        while kill -0 "$APP_PID" 2>/dev/null && [ $SECONDS -lt $deadline ] &&
            [ -z "$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null)" ]; do
            sleep 0.05
        done
        kill -0 "$APP_PID" 2>/dev/null && return 0
        grep -q "could not connect to display" "$err" || return 0
        wait "$APP_PID" 2>/dev/null || true
        echo "$1 found no X server ($(xvfb_state)); starting it again" >&2
    done
}

# What became of the test's Xvfb (on display number $1, default the current one), for a
# failure's message; nothing on other displays.
xvfb_state() {
    [ "$E2E_DISPLAY" = x11 ] || return 0
    local socket="/tmp/.X11-unix/X${1:-${DISPLAY#:}}"
    if kill -0 "${XVFB_PID:-0}" 2>/dev/null; then echo -n "server running"; else echo -n "server gone"; fi
    if [ -S "$socket" ]; then echo -n ", socket there"; else echo -n ", no socket"; fi
    echo ", log: $(tail -3 "$E2E_OUT/xvfb.log" 2>/dev/null | tr '\n' ' ')"
}

stop_xvfb() {
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
}

# Starts the display E2E_DISPLAY names, with its keyboard, and sets what the programs need to
# reach it. A display whose packages are missing skips the test, unless E2E_REQUIRE_DISPLAY=1
# (the project's test script installs them, so there a missing one is a failure).
start_display() {
    case $E2E_DISPLAY in
    x11) start_xvfb ;;
    sway) start_sway ;;
    weston) start_weston ;;
    *) fail "unknown display '$E2E_DISPLAY'" ;;
    esac
    echo "display: $E2E_DISPLAY at scale $E2E_SCALE"
}

stop_display() {
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
    if [ -n "${WL_KEYS_FD:-}" ]; then
        exec {WL_KEYS_FD}>&-
        WL_KEYS_FD=
    fi
    [ -n "${WL_KEYS_PID:-}" ] && kill "$WL_KEYS_PID" 2>/dev/null || true
    [ -n "${COMPOSITOR_PID:-}" ] && kill "$COMPOSITOR_PID" 2>/dev/null || true
    [ -n "${SWAY_REAL_PID:-}" ] && kill "$SWAY_REAL_PID" 2>/dev/null || true
    stop_xvfb
    [ -n "${COMPOSITOR_DIR:-}" ] && rm -rf "$COMPOSITOR_DIR" || true
}

# Skips the test, or fails it where the display is required, saying what is missing.
display_missing() {
    [ "${E2E_REQUIRE_DISPLAY:-0}" = 1 ] && fail "$*"
    echo "SKIP: $*"
    exit $E2E_SKIP
}

need_programs() {
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null 2>&1 || display_missing "$program is not installed"
    done
}

# Waits until the file exists; fails with the message after 20 seconds.
wait_path() {
    local pattern=$1 what=$2 i
    for i in $(seq 1 200); do
        compgen -G "$pattern" >/dev/null && return 0
        sleep 0.1
    done
    fail "$what"
}

# A headless sway of our own. sway refuses to run as root: then it runs as an unprivileged
# test user, in a runtime folder that user owns, and the programs (as root) connect to its
# socket by its full path.
start_sway() {
    need_programs sway swaymsg grim jq cc wayland-scanner pkg-config
    pkg-config --exists wayland-client xkbcommon ||
        display_missing "the Wayland client and xkbcommon development files are not installed"
    local scale=${E2E_SWAY_SCALE:-1} runner=()
    # The headless output draws the cursor into the picture: it hides once the pointer rests.
    COMPOSITOR_DIR=$(mktemp -d /tmp/e2e-sway.XXXXXX)
    chmod 755 "$COMPOSITOR_DIR"
    mkdir -m 700 "$COMPOSITOR_DIR/rt"
    cat >"$COMPOSITOR_DIR/sway.conf" <<CONF
output HEADLESS-1 resolution $E2E_SCREEN scale $scale
default_border none
default_floating_border none
focus_follows_mouse no
xwayland disable
seat * hide_cursor 500
CONF
    chmod 644 "$COMPOSITOR_DIR/sway.conf"
    if [ "$(id -u)" = 0 ]; then
        local user=${E2E_SWAY_USER:-quilltest}
        id "$user" >/dev/null 2>&1 || useradd -M -s /usr/sbin/nologin "$user" ||
            fail "cannot make the user $user for sway"
        chown "$user" "$COMPOSITOR_DIR/rt"
        runner=(runuser -u "$user" --)
    fi
    "${runner[@]}" env -i XDG_RUNTIME_DIR="$COMPOSITOR_DIR/rt" WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman HOME="$COMPOSITOR_DIR" PATH=/usr/bin:/bin \
        sway -c "$COMPOSITOR_DIR/sway.conf" >"$E2E_OUT/sway.log" 2>&1 &
    COMPOSITOR_PID=$!
    trap stop_display EXIT
    wait_path "$COMPOSITOR_DIR/rt/sway-ipc.*.sock" "sway did not start: $(tail -5 "$E2E_OUT/sway.log")"
    wait_path "$COMPOSITOR_DIR/rt/wayland-[0-9]" "sway opened no Wayland socket"
    SWAYSOCK=$(compgen -G "$COMPOSITOR_DIR/rt/sway-ipc.*.sock" | head -1)
    # The socket's name holds sway's own process id (runuser stands between).
    SWAY_REAL_PID=${SWAYSOCK%.sock}
    SWAY_REAL_PID=${SWAY_REAL_PID##*.}
    export SWAYSOCK
    export WAYLAND_DISPLAY
    WAYLAND_DISPLAY=$(compgen -G "$COMPOSITOR_DIR/rt/wayland-[0-9]" | head -1)
    export QT_QPA_PLATFORM=wayland
    unset DISPLAY
    start_wl_keys
}

# A headless weston of our own (it runs as root). It has no protocol for sending keys.
start_weston() {
    need_programs weston
    compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
        display_missing "Qt's Wayland plugin is not installed"
    local scale=${E2E_WESTON_SCALE:-1}
    COMPOSITOR_DIR=$(mktemp -d /tmp/e2e-weston.XXXXXX)
    chmod 700 "$COMPOSITOR_DIR"
    XDG_RUNTIME_DIR="$COMPOSITOR_DIR" weston --backend=headless-backend.so --use-pixman \
        --width=1280 --height=1024 --scale="$scale" --socket=wayland-e2e --idle-time=0 \
        --debug >"$E2E_OUT/weston.log" 2>&1 &
    COMPOSITOR_PID=$!
    trap stop_display EXIT
    wait_path "$COMPOSITOR_DIR/wayland-e2e" "weston did not start: $(tail -5 "$E2E_OUT/weston.log")"
    export WAYLAND_DISPLAY="$COMPOSITOR_DIR/wayland-e2e"
    export QT_QPA_PLATFORM=wayland
    unset DISPLAY
}

# Our virtual keyboard (and pointer) client, wl_keys.c, built for this test, connected once for
# the whole test: each of wtype's runs is a new keyboard, and the first key after it is lost.
start_wl_keys() {
    local tool="$E2E_OUT/wl_keys" gen="$E2E_OUT/wl_keys-gen" protocol sources=()
    mkdir -p "$gen"
    for protocol in virtual-keyboard-unstable-v1 wlr-virtual-pointer-unstable-v1; do
        wayland-scanner client-header "$E2E_LIB_DIR/$protocol.xml" \
            "$gen/$protocol-client-protocol.h" &&
            wayland-scanner private-code "$E2E_LIB_DIR/$protocol.xml" "$gen/$protocol-protocol.c" ||
            fail "cannot generate the $protocol code"
        sources+=("$gen/$protocol-protocol.c")
    done
    # shellcheck disable=SC2046
    cc -O2 -Wall -Wextra -I"$gen" -o "$tool" "$E2E_LIB_DIR/wl_keys.c" "${sources[@]}" \
        $(pkg-config --cflags --libs wayland-client xkbcommon) ||
        fail "cannot build the virtual keyboard client"
    rm -f "$E2E_OUT/wl_keys.in"
    mkfifo "$E2E_OUT/wl_keys.in"
    "$tool" "${E2E_LAYOUT:-us}" <"$E2E_OUT/wl_keys.in" >"$E2E_OUT/wl_keys.out" 2>&1 &
    WL_KEYS_PID=$!
    exec {WL_KEYS_FD}>"$E2E_OUT/wl_keys.in"
    WL_KEYS_SYNC=0
    local i
    for i in $(seq 1 100); do
        grep -qx ready "$E2E_OUT/wl_keys.out" && return 0
        kill -0 "$WL_KEYS_PID" 2>/dev/null || break
        sleep 0.1
    done
    fail "the virtual keyboard did not start: $(cat "$E2E_OUT/wl_keys.out")"
}

# Sends one command to the virtual keyboard and waits until the compositor has its keys.
wl_keys_do() {
    echo "$*" >&"$WL_KEYS_FD"
    WL_KEYS_SYNC=$((WL_KEYS_SYNC + 1))
    echo "sync s$WL_KEYS_SYNC" >&"$WL_KEYS_FD"
    local deadline=$((SECONDS + 120))
    until grep -qx "s$WL_KEYS_SYNC" "$E2E_OUT/wl_keys.out"; do
        kill -0 "$WL_KEYS_PID" 2>/dev/null || fail "the virtual keyboard ended: $(cat "$E2E_OUT/wl_keys.out")"
        [ $SECONDS -lt $deadline ] || fail "the virtual keyboard does not answer"
        sleep 0.02
    done
}

# The windows sway shows: "id<TAB>x y width height<TAB>title" for each, in layout (logical)
# coordinates of the window's content.
sway_windows() {
    swaymsg -t get_tree | jq -r '.. | objects | select(.type == "con" or .type == "floating_con")
        | select(.pid != null and .visible == true)
        | "\(.id)\t\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)\t\(.name // "")"'
}

# Ids of the visible windows whose title matches the (extended regular expression) pattern.
find_windows() {
    case $E2E_DISPLAY in
    x11) xdotool search --onlyvisible --name "$1" 2>/dev/null || true ;;
    sway) sway_windows | awk -F'\t' -v p="$1" '$3 ~ p { print $1 }' ;;
    *) fail "$E2E_DISPLAY lists no windows" ;;
    esac
}

count_windows() { find_windows "$1" | grep -c . || true; }

# Ids of the visible dialogs (windows kept above another) whose title matches the pattern: a
# main window may carry a dialog's title for a moment while it starts.
find_dialogs() {
    case $E2E_DISPLAY in
    x11)
        local id
        for id in $(find_windows "$1"); do
            xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -q "window id" && echo "$id"
        done
        ;;
    sway)
        # sway floats a window that has a parent.
        swaymsg -t get_tree | jq -r --arg p "$1" '.. | objects | select(.type == "floating_con")
            | select(.pid != null and .visible == true and ((.name // "") | test($p))) | .id'
        ;;
    *) fail "$E2E_DISPLAY tells no dialogs" ;;
    esac
}

# A window's title.
window_name() {
    case $E2E_DISPLAY in
    x11) xdotool getwindowname "$1" ;;
    sway) sway_windows | awk -F'\t' -v id="$1" '$1 == id { print $3 }' ;;
    *) fail "$E2E_DISPLAY lists no windows" ;;
    esac
}

# A window's content: "x y width height" in logical pixels of the screen.
window_geometry() {
    case $E2E_DISPLAY in
    x11)
        local WINDOW X Y WIDTH HEIGHT SCREEN
        eval "$(xdotool getwindowgeometry --shell "$1")"
        awk -v s="$E2E_SCALE" -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" \
            'BEGIN { printf "%d %d %d %d\n", x / s, y / s, w / s, h / s }'
        ;;
    sway) sway_windows | awk -F'\t' -v id="$1" '$1 == id { print $2 }' ;;
    *) fail "$E2E_DISPLAY lists no windows" ;;
    esac
}

# Waits until the lister (find_windows, find_dialogs) names a window matching the pattern;
# prints its id.
wait_listed() {
    local lister=$1 pattern=$2 timeout=${3:-20} id=""
    local deadline=$((SECONDS + timeout))
    while [ $SECONDS -lt $deadline ]; do
        id=$($lister "$pattern" | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window '$pattern' appeared" >&2
    return 1
}

# Waits until the lister names no window matching the pattern.
wait_unlisted() {
    local lister=$1 pattern=$2 timeout=${3:-20}
    local deadline=$((SECONDS + timeout))
    while [ $SECONDS -lt $deadline ]; do
        [ -z "$($lister "$pattern")" ] && return 0
        sleep 0.1
    done
    echo "window '$pattern' is still there" >&2
    return 1
}

# xdotool's search by name misses titles outside Latin-1: on X11, every visible window's title
# is compared here instead.
find_titled() {
    case $E2E_DISPLAY in
    x11)
        local id
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
            xdotool getwindowname "$id" 2>/dev/null | grep -qE -- "$1" && echo "$id"
        done
        ;;
    *) find_windows "$1" ;;
    esac
}
wait_titled() { wait_listed find_titled "$@"; }
wait_titled_gone() { wait_unlisted find_titled "$@"; }
wait_window() { wait_listed find_windows "$@"; }
wait_dialog() { wait_listed find_dialogs "$@"; }
wait_window_gone() { wait_unlisted find_windows "$@"; }
wait_dialogs_gone() { wait_unlisted find_dialogs "$@"; }

# Sends keys (xdotool's names: ctrl+s, KP_Down, shift+Tab) to the focused window and gives
# the program time to handle them.
keys() {
    case $E2E_DISPLAY in
    x11) xdotool key --delay 30 "$@" ;;
    sway) wl_keys_do "delay 30" && wl_keys_do "key $*" ;;
    *) fail "$E2E_DISPLAY takes no keys" ;;
    esac
    sleep 0.3
}

# Sends keys as fast as the display takes them, without a pause (long runs of keys).
keys_fast() {
    case $E2E_DISPLAY in
    x11) xdotool key --delay 0 "$@" ;;
    sway) wl_keys_do "delay 0" && wl_keys_do "key $*" ;;
    *) fail "$E2E_DISPLAY takes no keys" ;;
    esac
}

# Types the text (characters the layout lacks too) into the focused window.
type_text() {
    local text=$1 delay=${2:-50}
    case $E2E_DISPLAY in
    # xdotool reads its text in the locale's character set: UTF-8, whatever the program's.
    x11) LC_ALL=C.UTF-8 xdotool type --delay "$delay" -- "$text" ;;
    sway) wl_keys_do "delay $delay" && wl_keys_do "type $text" ;;
    *) fail "$E2E_DISPLAY takes no keys" ;;
    esac
    sleep 0.1
}

# Presses and holds, or releases, one key.
key_down() {
    case $E2E_DISPLAY in
    x11) xdotool keydown "$1" ;;
    sway) wl_keys_do "down $1" ;;
    *) fail "$E2E_DISPLAY takes no keys" ;;
    esac
}
key_up() {
    case $E2E_DISPLAY in
    x11) xdotool keyup "$1" ;;
    sway) wl_keys_do "up $1" ;;
    *) fail "$E2E_DISPLAY takes no keys" ;;
    esac
}

# Switches the keyboard to another layout (us, ru).
set_layout() {
    case $E2E_DISPLAY in
    x11) setxkbmap -layout "$1" ;;
    sway) wl_keys_do "layout $1" ;;
    *) fail "$E2E_DISPLAY takes no keys" ;;
    esac
}

# Builds a small C helper from the source on standard input once per test, linked with the
# libraries given; prints its path.
c_helper() {
    local tool="$E2E_OUT/$1"
    shift
    if [ -x "$tool" ]; then
        cat >/dev/null
    else
        cat >"$tool.c"
        cc -o "$tool" "$tool.c" "$@" || fail "cannot build the helper $(basename "$tool")"
    fi
    echo "$tool"
}

# Without a window manager nobody sends an X window its close request: this small client does.
close_window_tool() {
    local tool="$E2E_OUT/close-window"
    if [ ! -x "$tool" ]; then
        cat >"$tool.c" <<'C'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Display* display = XOpenDisplay(NULL);
    if (!display) return 1;
    Window window = strtoul(argv[1], NULL, 0);
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return 0;
}
C
        cc -o "$tool" "$tool.c" -lX11 || fail "cannot build the close-window helper"
    fi
    echo "$tool"
}

# Sends the window its close request, as a click on its close box would.
close_window() {
    case $E2E_DISPLAY in
    x11) "$(close_window_tool)" "$1" ;;
    sway) swaymsg "[con_id=$1] kill" >/dev/null ;;
    *) fail "$E2E_DISPLAY cannot close a window" ;;
    esac
    sleep 0.3
}

# Gives the window the keyboard and the pointer, as a click on its caption would, and waits
# until the display has given it the focus.
focus_window() {
    local i
    case $E2E_DISPLAY in
    x11)
        for i in $(seq 1 20); do
            xdotool mousemove --window "$1" 20 60 >/dev/null 2>&1 || true
            xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
            [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && break
            sleep 0.1
        done
        ;;
    sway)
        for i in $(seq 1 20); do
            swaymsg "[con_id=$1] focus" >/dev/null 2>&1 || true
            [ "$(swaymsg -t get_tree | jq '.. | objects | select(.focused == true) | .id')" = "$1" ] &&
                break
            sleep 0.1
        done
        ;;
    esac
    sleep 0.2
}

# Whether the display has a pointer to click with (sway has our virtual pointer; weston none).
can_click() { [ "$E2E_DISPLAY" = x11 ] || [ "$E2E_DISPLAY" = sway ]; }

# Moves sway's cursor to a point of a window, in logical pixels of the window.
sway_cursor_to() {
    local wx wy
    read -r wx wy _ < <(window_geometry "$1")
    [ -n "$wx" ] || fail "no window $1 to point at"
    swaymsg "seat - cursor set $((wx + $2)) $((wy + $3))" >/dev/null
}

# Moves the pointer to a point of the window, in logical pixels from its top-left corner.
point_at() {
    local win=$1 x=$2 y=$3
    case $E2E_DISPLAY in
    x11) xdotool mousemove --window "$win" "$(dev "$x")" "$(dev "$y")" ;;
    sway) sway_cursor_to "$win" "$x" "$y" ;;
    *) ;; # no pointer there
    esac
}

# Clicks a mouse button at a point of the window, in logical pixels from its top-left corner.
click_window() {
    local win=$1 x=$2 y=$3 button=${4:-1}
    case $E2E_DISPLAY in
    x11) xdotool mousemove --window "$win" "$(dev "$x")" "$(dev "$y")" click "$button" ;;
    sway)
        # The pointer's enter first: Qt takes a press only once the pointer is in the window
        # (and sway hides a resting cursor after half a second, with a leave).
        sway_cursor_to "$win" "$x" "$y"
        sleep 0.05
        swaymsg "seat - cursor press button$button" >/dev/null
        sleep 0.05
        swaymsg "seat - cursor release button$button" >/dev/null
        ;;
    *) fail "$E2E_DISPLAY takes no clicks" ;;
    esac
    sleep 0.3
}

# Turns the mouse wheel over a point of the window (logical pixels): down notches (negative: up),
# then right notches (negative: left), as a real wheel's buttons 4 to 7 on X and as the axis of
# our virtual pointer on sway.
wheel_window() {
    local win=$1 x=$2 y=$3 down=$4 right=${5:-0} button count
    case $E2E_DISPLAY in
    x11)
        xdotool mousemove --window "$win" "$(dev "$x")" "$(dev "$y")"
        if [ "$down" != 0 ]; then
            button=5 count=$down
            [ "$down" -lt 0 ] && button=4 count=$((-down))
            xdotool click --repeat "$count" --delay 50 "$button"
        fi
        if [ "$right" != 0 ]; then
            button=7 count=$right
            [ "$right" -lt 0 ] && button=6 count=$((-right))
            xdotool click --repeat "$count" --delay 50 "$button"
        fi
        ;;
    sway)
        # Within half a second of the move, before sway hides the resting cursor.
        sway_cursor_to "$win" "$x" "$y"
        sleep 0.05
        wl_keys_do "wheel $down $right"
        ;;
    *) fail "$E2E_DISPLAY has no wheel" ;;
    esac
    sleep 0.3
}

# Sets a window's content size in logical pixels.
resize_window() {
    local win=$1 width=$2 height=$3
    case $E2E_DISPLAY in
    x11) xdotool windowsize "$win" "$(dev "$width")" "$(dev "$height")" ;;
    sway) swaymsg "[con_id=$win] floating enable, resize set $width $height" >/dev/null ;;
    *) fail "$E2E_DISPLAY cannot resize a window" ;;
    esac
    sleep 0.3
}

# Makes the program repaint the whole window, where the display can force that: the window one
# device pixel wider, then as it was. Fails where it cannot (a tiled sway window).
repaint_window() {
    case $E2E_DISPLAY in
    x11)
        local WINDOW X Y WIDTH HEIGHT SCREEN
        eval "$(xdotool getwindowgeometry --shell "$1")"
        xdotool windowsize "$1" $((WIDTH + 1)) "$HEIGHT"
        sleep 0.3
        xdotool windowsize "$1" "$WIDTH" "$HEIGHT"
        sleep 0.3
        ;;
    *) return 1 ;;
    esac
}

# Saves a screenshot of the whole screen (or of one window id) as PNG, in device pixels.
screenshot() {
    local file=$1 window=${2:-root}
    case $E2E_DISPLAY in
    x11) import -window "$window" "$file" ;;
    sway)
        if [ "$window" = root ]; then
            grim "$file"
        else
            local x y w h
            read -r x y w h < <(window_geometry "$window")
            [ -n "$h" ] || fail "no window $window to take a screenshot of"
            grim -g "$x,$y ${w}x$h" "$file"
        fi
        ;;
    weston) weston_screenshot "$file" ;;
    esac
}

# weston's own screenshooter (allowed with --debug) writes wayland-screenshot-*.png into its
# working folder.
weston_screenshot() {
    local dir="$E2E_OUT/weston-shots"
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && weston-screenshooter >/dev/null 2>&1) || return 1
    local shot
    shot=$(compgen -G "$dir/*.png" | head -1) || return 1
    mv "$shot" "$1"
}

# A screenshot once the window has stopped changing: two shots in a row the same (on a busy
# machine the program may still be painting when the fixed pause after the keys is over).
settled_screenshot() {
    local file=$1 window=${2:-root} try
    screenshot "$file" "$window"
    for try in 1 2 3 4 5 6 7 8; do
        sleep 0.15
        screenshot "$file.next.png" "$window"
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

# Points HOME and the XDG folders at fresh folders under the given one: tests never touch the
# real home.
private_home() {
    local dir=$1 sub
    for sub in home config data cache state runtime; do mkdir -p "$dir/$sub"; done
    chmod 700 "$dir/runtime"
    export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data"
    export XDG_CACHE_HOME="$dir/cache" XDG_STATE_HOME="$dir/state"
    export XDG_RUNTIME_DIR="$dir/runtime"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
