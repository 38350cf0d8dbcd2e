#!/usr/bin/env bash
# The real Moth and the user's files: its document holds no text, so Control+S over the file
# it was started with, which holds something, says so and leaves the file; Save As to a new
# file writes it empty. Argument: the build folder.
. "$(dirname "$0")/lib.sh"
build=$1
moth="$build/keymonitor/moth"
[ -x "$moth" ] || fail "no program at $moth"
private_home "$E2E_OUT"
start_xvfb

file="$E2E_OUT/notes.txt"
printf 'forty-five bytes of the user'"'"'s own notes here\r\n' >"$file"
before=$(od -An -tx1 -v "$file")
launch_app "$E2E_OUT/moth.log" "$E2E_OUT/moth.log" "$moth" "$file"
win=$(wait_window "^notes.txt - Moth$") || fail "no main window: $(cat "$E2E_OUT/moth.log")"
focus_window "$win"

echo "== Control+S over the opened file: a message, and the file as it was"
keys ctrl+s
box=$(wait_dialog "^Moth$" 30) || fail "no message for the refused save"
screenshot "$E2E_OUT/refused.png" root
focus_window "$box"
keys Escape
wait_dialogs_gone "^Moth$" 10 || fail "the message stayed"
[ "$(od -An -tx1 -v "$file")" = "$before" ] || fail "the file changed: $(od -c "$file")"

echo "== Save As to a new file writes it empty"
target="$E2E_OUT/capture.txt"
rm -f "$target"
focus_window "$win"
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key a
dialog=$(wait_window "^Save As$" 20) || fail "no Save As dialog"
focus_window "$dialog"
xdotool type --delay 20 "$target"
keys Return
wait_window "^capture.txt - Moth$" 20 >/dev/null || fail "the new file did not become the document"
[ -f "$target" ] && [ ! -s "$target" ] || fail "the new file is not there empty"
[ "$(od -An -tx1 -v "$file")" = "$before" ] || fail "the first file changed: $(od -c "$file")"
echo "PASS"
