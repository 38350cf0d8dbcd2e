#!/usr/bin/env bash
# The platform's keyboard translation with a real X server: keypad keys with Num Lock off and
# on, arrows, Delete, Shift+Tab, Alt+x, the right Alt and Cyrillic letters, sent as real keys to a real window.
# e2e displays: sway
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
start_display

log="$E2E_OUT/platform_keys.log"
# Through launch_app, which starts it again when Qt found no X server at a display that had
# just answered.
launch_app "$E2E_OUT/probe.out" "$E2E_OUT/probe.out" "$build/tests/e2e/platform_key_probe" "$log"
id=$(wait_window "Platform key probe")
focus_window "$id"

# A fresh server starts with Num Lock off. Level-1 keysyms only: xdotool would toggle Num Lock
# itself to reach KP_2.
keys KP_Down KP_Begin KP_Home Down Delete
keys Num_Lock
keys KP_Down KP_Begin KP_Insert KP_Delete KP_Enter
keys Num_Lock
keys shift+Tab alt+x Alt_R
set_layout ru
keys 0x6c6   # Cyrillic_ef, the key of A
set_layout us
keys q
wait "$APP_PID"
APP_PID=

# xdotool reaches the right Alt's keysym by pressing the left Alt first.
right_alt=""
[ "$E2E_DISPLAY" = x11 ] && right_alt=$'SYSKEYDOWN 0012 20380001 numlock=0 shift=0\n'
expected=$(cat <<END
KEYDOWN 0028 00500001 numlock=0 shift=0
KEYDOWN 000C 004C0001 numlock=0 shift=0
KEYDOWN 0024 00470001 numlock=0 shift=0
KEYDOWN 0028 01500001 numlock=0 shift=0
KEYDOWN 002E 01530001 numlock=0 shift=0
KEYDOWN 0090 01450001 numlock=1 shift=0
KEYDOWN 0062 00500001 numlock=1 shift=0
CHAR 0032 00500001 numlock=1 shift=0
KEYDOWN 0065 004C0001 numlock=1 shift=0
CHAR 0035 004C0001 numlock=1 shift=0
KEYDOWN 0060 00520001 numlock=1 shift=0
CHAR 0030 00520001 numlock=1 shift=0
KEYDOWN 006E 00530001 numlock=1 shift=0
CHAR 002E 00530001 numlock=1 shift=0
KEYDOWN 000D 011C0001 numlock=1 shift=0
CHAR 000D 011C0001 numlock=1 shift=0
KEYDOWN 0090 01450001 numlock=0 shift=0
KEYDOWN 0010 002A0001 numlock=0 shift=1
KEYDOWN 0009 000F0001 numlock=0 shift=1
CHAR 0009 000F0001 numlock=0 shift=1
SYSKEYDOWN 0012 20380001 numlock=0 shift=0
SYSKEYDOWN 0058 202D0001 numlock=0 shift=0
SYSCHAR 0078 202D0001 numlock=0 shift=0
${right_alt}SYSKEYDOWN 0012 21380001 numlock=0 shift=0
KEYDOWN 0041 001E0001 numlock=0 shift=0
CHAR 0444 001E0001 numlock=0 shift=0
KEYDOWN 0051 00100001 numlock=0 shift=0
CHAR 0071 00100001 numlock=0 shift=0
END
)
if [ "$(cat "$log")" != "$expected" ]; then
    echo "key messages differ from the window system's:" >&2
    diff <(echo "$expected") "$log" >&2 || true
    exit 1
fi
echo "platform keypad e2e: ok"
