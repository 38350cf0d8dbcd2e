#!/usr/bin/env bash
# A byte 26 (Control+Z) in a file: the command line reads it as any byte, so Save keeps it and
# what follows; the Open command stops reading there, as a text-mode stream does, and says so
# in one message (the line, the bytes not read) once the text shows, so that a Save that drops
# them is no surprise.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

file="$E2E_OUT/ctrl-z.txt"
write_file() { printf 'one\r\nab\032cd\r\nef\r\n' >"$file"; }

echo "== The command line reads the whole file, the 26 as text"
write_file
start_quill "$file"
sleep 1
[ -z "$(find_dialogs "^Quill$")" ] || fail "a notice came for a file read whole"
keys ctrl+s
wait_for_bytes "$file" 'one\r\nab\032cd\r\nef\r\n' || fail "Save lost bytes: $(od -c "$file")"
keys ctrl+q
expect_clean_exit "Control+Q after the command line's file"

echo "== The Open command stops at the 26 and says so; Save then writes the text without the rest"
start_quill
keys ctrl+o
dialog=$(wait_window "^Open a file with plain text$") || fail "no Open dialog"
focus_window "$dialog"
type_text "$file" 20
sleep 0.5
keys Return
dismiss_message "the notice of the bytes not read" ctrl-z-notice.png
wait_dialogs_gone "^Quill$" || fail "a second notice came"
focus_window "$WIN"
window_name "$WIN" | grep -qF "$file" || fail "the file was not opened: $(window_name "$WIN")"
keys ctrl+s
wait_for_bytes "$file" 'one\r\nab\r\n' || fail "Save wrote $(od -c "$file")"
keys ctrl+q
expect_clean_exit "Control+Q after the Open command's file"
echo "PASS"
