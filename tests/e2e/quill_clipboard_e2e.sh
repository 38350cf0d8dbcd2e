#!/usr/bin/env bash
# The system clipboard both ways with real keys: Control+C puts the caret's line (Cyrillic, from
# code page 1251) on the desktop's clipboard as UTF-8 text, read back with xclip on X and
# wl-paste on sway; Control+X twice gathers two lines; text another program put there (xclip -i,
# wl-copy) comes in with Control+V by the reader's rules; and so again once Quill has lost the
# focus to another program's window and got it back. LANG=C.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display
export LANG=C LC_ALL=C

case $E2E_DISPLAY in
x11) need_programs xclip ;;
sway) need_programs wl-copy wl-paste ;;
esac
clip_out() {
    case $E2E_DISPLAY in
    x11) xclip -o -selection clipboard ;;
    sway) wl-paste --no-newline ;;
    esac
}
clip_in() {
    case $E2E_DISPLAY in
    x11) xclip -i -selection clipboard ;;
    sway) wl-copy ;;
    esac
    sleep 0.3
}
expect_clipboard() {
    local want got i
    want=$(printf '%s' "$1" | od -An -tx1 | tr -d ' \n')
    for i in $(seq 1 30); do
        got=$(clip_out 2>/dev/null | od -An -tx1 | tr -d ' \n') || true
        [ "$got" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the clipboard holds $(clip_out 2>/dev/null | od -c | head -3), not $(printf '%s' "$1" | od -c | head -3)"
}

file="$E2E_OUT/clip.txt"
# Ёлка and "one", "two", "three" in code page 1251.
printf '\xa8\xeb\xea\xe0\r\none\r\ntwo\r\nthree\r\n' >"$file"
start_quill "$file"

keys ctrl+c
expect_clipboard $'\xd0\x81\xd0\xbb\xd0\xba\xd0\xb0\n'
keys Down ctrl+x ctrl+x    # "one" and "two" gathered
expect_clipboard $'one\ntwo\n'
keys ctrl+End ctrl+v       # and put back after "three"
printf 'tab\tstop  \r\nlast' | clip_in
keys ctrl+Home ctrl+v
keys ctrl+s
wait_for_bytes "$file" 'tab     stop\r\nlast\xa8\xeb\xea\xe0\r\nthree\r\none\r\ntwo\r\n' ||
    fail "saved bytes differ: $(od -c "$file" | head)"

# Another program's window takes the focus, then Quill gets it back.
other="$E2E_OUT/other.txt"
printf 'other\r\n' >"$other"
QUILL_PID=$APP_PID
launch_app "$E2E_OUT/other.out" "$E2E_OUT/other.err" "$QUILL" "$other"
OTHER_PID=$APP_PID APP_PID=$QUILL_PID
OTHER_WIN=$(wait_window "other\.txt") || fail "the other window did not appear"
focus_window "$OTHER_WIN"
focus_window "$WIN"
printf '\xd0\xb4\xd1\x83\xd0\xb1\n' | clip_in   # дуб, UTF-8
keys ctrl+Home ctrl+v
keys Down Down ctrl+c
expect_clipboard $'three\n'
keys ctrl+s
wait_for_bytes "$file" '\xe4\xf3\xe1\r\ntab     stop\r\nlast\xa8\xeb\xea\xe0\r\nthree\r\none\r\ntwo\r\n' ||
    fail "saved bytes after the focus came back differ: $(od -c "$file" | head)"
kill "$OTHER_PID" 2>/dev/null || true
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
