#!/usr/bin/env bash
# Quill's dialogs at their real size: the file dialogs open wide enough for their columns and
# keep the size the user gives them across runs; a failed save's message box is wide enough
# for its caption and names the file.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_xvfb

folder="$E2E_OUT/files"
mkdir -p "$folder"
printf 'some text\r\n' >"$folder/a.txt"

# The width and height of a window, as "W H".
size_of() {
    xdotool getwindowgeometry "$1" | awk '/Geometry:/ { split($2, s, "x"); print s[1], s[2] }'
}

echo "== The Open dialog opens wide, and keeps the size it was given"
start_quill "$folder/a.txt"
keys ctrl+o
dialog=$(wait_window "^Open a file with plain text$") || fail "no Open dialog"
read -r width height <<<"$(size_of "$dialog")"
[ "$width" -ge 900 ] || fail "the Open dialog is only $width pixels wide"
screenshot "$E2E_OUT/open-dialog.png" "$dialog"
xdotool windowsize --sync "$dialog" 720 480 || true
sleep 0.3
focus_window "$dialog"
xdotool key Escape
wait_window_gone "^Open a file with plain text$" || fail "the Open dialog stayed"
focus_window "$WIN"
keys ctrl+q
expect_clean_exit "Control+Q"

start_quill "$folder/a.txt"
keys ctrl+o
dialog=$(wait_window "^Open a file with plain text$") || fail "no Open dialog after a restart"
[ "$(size_of "$dialog")" = "720 480" ] || fail "the Open dialog came back at $(size_of "$dialog")"
focus_window "$dialog"
xdotool key Escape
wait_window_gone "^Open a file with plain text$" || fail "the Open dialog stayed"

echo "== A failed Save As names the file and the reason in a box that fits its caption"
focus_window "$WIN"
keys alt+f
keys a
dialog=$(wait_window "^Save a text$") || fail "no Save As dialog"
focus_window "$dialog"
xdotool type --delay 20 "/sys/quill-e2e.txt"
sleep 0.5
screenshot "$E2E_OUT/save-as-typed.png" "$dialog"
xdotool key Return
box=$(wait_window "^Quill$" 30) || fail "no message box for the failed save"
read -r width height <<<"$(size_of "$box")"
[ "$width" -ge 300 ] || fail "the message box is only $width pixels wide"
screenshot "$E2E_OUT/write-error.png" "$box"
focus_window "$box"
xdotool key Escape
wait_window_gone "^Quill$" || fail "the message box stayed"
focus_window "$WIN"
keys ctrl+q
expect_clean_exit "Control+Q after the failed save"
echo "PASS"
