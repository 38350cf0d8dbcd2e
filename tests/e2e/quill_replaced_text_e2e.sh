#!/usr/bin/env bash
# A text that replaces another by the shell's open request or from the recent-file list starts
# at its top, caret and page, however far down the text before it was: what is typed next goes
# into its first line, and the status bar says line 1.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_xvfb

long="$E2E_OUT/long.txt"
short="$E2E_OUT/short.txt"
for i in $(seq 1 150); do printf 'line %d\r\n' "$i"; done >"$long"
printf 'a\r\nb\r\n' >"$short"

# Waits until the caption names the file.
wait_caption() {
    local name=$1 _
    for _ in $(seq 1 50); do
        xdotool getwindowname "$WIN" | grep -qF "$name" && return 0
        sleep 0.1
    done
    fail "the caption does not name $name: $(xdotool getwindowname "$WIN")"
}

echo "== The shell's open request after the end of a long text"
start_quill "$long"
keys ctrl+End
settled_screenshot "$E2E_OUT/long-at-its-end.png" "$WIN"
"$QUILL" --shell-open "$short" || fail "--shell-open failed"
wait_caption short.txt
focus_window "$WIN"
settled_screenshot "$E2E_OUT/after-shell-open.png" "$WIN"
xdotool type --delay 50 'x'
keys ctrl+s
wait_for_bytes "$short" 'xa\r\nb\r\n' || fail "typing after the shell's open went elsewhere: $(od -c "$short")"

echo "== A file from the recent-file list after the end of a long text"
# The list now holds short.txt, then long.txt.
keys alt+f
keys 2
wait_caption long.txt
keys ctrl+End
keys alt+f
keys 2
wait_caption short.txt
focus_window "$WIN"
settled_screenshot "$E2E_OUT/after-recent-file.png" "$WIN"
xdotool type --delay 50 'y'
keys ctrl+s
wait_for_bytes "$short" 'yxa\r\nb\r\n' || fail "typing after the recent file went elsewhere: $(od -c "$short")"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
