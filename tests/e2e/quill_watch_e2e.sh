#!/usr/bin/env bash
# A file another program changes while Quill has it open, with real keys: a text without
# unsaved changes is read again by itself (rewritten in place, replaced by a rename as editors
# save), the caret keeping its line and column; a text with unsaved changes asks first, and Yes
# reads the file again; Quill's own saves ask nothing; without the watch's events, activating
# the window finds the change.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

file="$E2E_OUT/watched.txt"
printf 'one\ntwo\n' >"$file"
start_quill "$file"
keys Down End # line 2, column 3

echo "== rewritten in place: read again, the caret where it was"
printf 'one\nTWO2\nthree\n' >"$file"
sleep 2
[ -z "$(find_dialogs "^Quill$")" ] || fail "an unchanged text asked"
type_text '!' 20
keys ctrl+s
wait_for_bytes "$file" 'one\nTWO!2\nthree\n' || fail "after the rewrite: $(od -c "$file" | head)"

echo "== Quill's own save asks nothing, nor is it read again"
sleep 2
[ -z "$(find_dialogs "^Quill$")" ] || fail "Quill's own save was taken for another program's"

echo "== replaced by a rename"
printf 'alpha\nbeta gamma\n' >"$file.new"
mv "$file.new" "$file"
sleep 2
[ -z "$(find_dialogs "^Quill$")" ] || fail "an unchanged text asked"
type_text '+' 20
keys ctrl+s
wait_for_bytes "$file" 'alpha\nbeta+ gamma\n' || fail "after the rename: $(od -c "$file" | head)"

echo "== with unsaved changes: one question, and Yes reads the file again"
sleep 1
type_text 'x' 20
printf 'theirs\n' >"$file"
box=$(wait_dialog "^Quill$" 10) || fail "no question for a changed text"
for try in 1 2 3; do
    focus_window "$box"
    keys y
    wait_dialogs_gone "^Quill$" 7 2>/dev/null && break
done
[ -z "$(find_dialogs "^Quill$")" ] || fail "the question stayed"
focus_window "$WIN"
keys ctrl+Home
type_text '>' 20
keys ctrl+s
wait_for_bytes "$file" '>theirs\n' || fail "Yes did not read the file again: $(od -c "$file" | head)"
keys ctrl+q
expect_clean_exit "Control+Q"

echo "== without the watch's events, the window's activation finds the change"
quiet="$E2E_OUT/quiet.txt"
printf 'plain\n' >"$quiet"
AFX_TEST_NO_FILE_WATCH=1 start_quill "$quiet"
printf '\xd0\x9f\xd1\x80\xd0\xb8\n' >"$quiet" # now UTF-8, which the title shows once read
sleep 2
window_name "$WIN" | grep -qF "quiet.txt (UTF-8)" && fail "read again without an event"
keys alt+h
keys a
about=$(wait_window "^About Quill$") || fail "no About box"
focus_window "$about"
keys Return
wait_window_gone "^About Quill$" || fail "the About box stayed"
focus_window "$WIN"
for i in $(seq 1 50); do
    window_name "$WIN" | grep -qF "quiet.txt (UTF-8)" && break
    sleep 0.1
done
window_name "$WIN" | grep -qF "quiet.txt (UTF-8)" ||
    fail "the activation did not read the file again: $(window_name "$WIN")"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
