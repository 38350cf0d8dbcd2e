#!/usr/bin/env bash
# Alt with a letter in Quill's dialogs does what it does in any Qt program: the question before
# a save over a changed file takes Alt+Y and Alt+N (and the bare letters), the file dialogs'
# Alt+N takes the keyboard to the file name and Alt+O and Alt+S open and save. The main
# window's menus keep theirs (Alt+F, Alt+H), and the About box and the save query, whose
# buttons have none, take no Alt+letter for a button and edit nothing behind them.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

folder="$E2E_OUT/files"
mkdir -p "$folder"

# Waits for the dialog captioned by the pattern and gives it the keyboard; sets BOX.
focus_dialog() {
    BOX=$(wait_dialog "$1" 30) || fail "no dialog '$1'"
    focus_window "$BOX"
}

echo "== The question before a save over a changed file: Alt+N, n, then Alt+Y"
file="$folder/changed.txt"
printf 'one\r\n' >"$file"
start_quill "$file"
keys End
type_text '+'
for answer in alt+n n; do
    printf 'written elsewhere\n' >"$file"
    keys ctrl+s
    focus_dialog "^Quill$"
    screenshot "$E2E_OUT/question-$answer.png" root
    keys "$answer"
    wait_dialogs_gone "^Quill$" || fail "$answer did not answer the question"
    [ "$(cat "$file")" = "written elsewhere" ] || fail "$answer wrote over the file: $(od -c "$file")"
    focus_window "$WIN"
done
keys ctrl+s
focus_dialog "^Quill$"
keys alt+y
wait_for_bytes "$file" 'one+\r\n' || fail "Alt+Y did not write the text: $(od -c "$file")"
focus_window "$WIN"

echo "== The Open dialog, from Alt+F: Alt+N takes the keyboard to the name, Alt+O opens"
printf 'bee\r\n' >"$folder/b.txt"
keys alt+f
keys o
focus_dialog "^Open a file with plain text$"
# The keyboard leaves the name first, so only Alt+N brings it back.
keys shift+Tab shift+Tab alt+n
type_text "$folder/b.txt"
keys alt+o
wait_window_gone "^Open a file with plain text$" || fail "Alt+O did not open"
# Open puts the path in the caption.
wait_window "^$folder/b\.txt$" >/dev/null || fail "b.txt was not opened: $(window_name "$WIN")"
focus_window "$WIN"

echo "== The Save As dialog: Alt+N, then Alt+S saves under the typed name"
keys End
type_text '!'
keys alt+f
keys a
focus_dialog "^Save a text$"
keys shift+Tab alt+n
type_text "$folder/c.txt"
keys alt+s
wait_for_bytes "$folder/c.txt" 'bee!\r\n' || fail "Alt+S did not save: $(ls "$folder")"
focus_window "$WIN"

echo "== The About box, from Alt+H: no Alt+letter presses its OK; Enter does"
keys alt+h
keys a
focus_dialog "^About Quill$"
keys alt+o alt+a alt+k
sleep 0.3
[ -n "$(find_dialogs "^About Quill$")" ] || fail "an Alt+letter closed the About box"
keys Return
wait_window_gone "^About Quill$" || fail "Enter did not close the About box"
focus_window "$WIN"

echo "== The save query has no mnemonics: Alt+Y, Alt+N and Alt+C do nothing, Escape cancels"
type_text '?'
keys ctrl+q
focus_dialog "^Save a text\?$"
keys alt+y alt+n alt+c
sleep 0.3
[ -n "$(find_windows "^Save a text\?$")" ] || fail "an Alt+letter answered the save query"
kill -0 "$APP_PID" 2>/dev/null || fail "an Alt+letter in the save query ended Quill"
keys Escape
wait_window_gone "^Save a text\?$" || fail "Escape did not cancel the save query"
focus_window "$WIN"
keys ctrl+s
wait_for_bytes "$folder/c.txt" 'bee!?\r\n' || fail "the text behind the query changed: $(od -c "$folder/c.txt")"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
