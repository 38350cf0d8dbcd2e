#!/usr/bin/env bash
# Find, Find Next, Find Previous, Replace All and their undo with real keys: Control+F opens
# the find dialog, Enter finds, Escape closes it with the caret at the match, F3 and Shift+F3
# go on, case ignored; Control+H replaces every match; Control+Z takes that back as one step;
# the saved bytes show where each typed letter landed. LANG=C.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display
export LANG=C LC_ALL=C

file="$E2E_OUT/find.txt"
printf 'alpha beta\r\ngamma beta\r\nBETA end\r\nthe end\r\n' >"$file"
start_quill "$file"

keys ctrl+f
wait_dialog '^Find$' >/dev/null || fail "no find dialog"
type_text 'beta'
keys Return Return        # the first match, then the second: row 1, column 6
keys Escape
wait_dialogs_gone '^Find$' || fail "the find dialog stayed open"
focus_window "$WIN"
type_text 'X'             # gamma Xbeta
keys F3                   # BETA, case ignored
type_text 'Y'             # YBETA end
keys shift+F3             # back to beta after X
type_text 'Z'             # gamma XZbeta
keys ctrl+h
wait_dialog '^Replace$' >/dev/null || fail "no replace dialog"
type_text 'end'
keys alt+p
type_text 'fin'
keys alt+a Escape
wait_dialogs_gone '^Replace$' || fail "the replace dialog stayed open"
focus_window "$WIN"
keys ctrl+s
wait_for_bytes "$file" 'alpha beta\r\ngamma XZbeta\r\nYBETA fin\r\nthe fin\r\n' ||
    fail "saved bytes after Replace All differ: $(od -c "$file" | head)"
# One undo takes every replacement back.
keys ctrl+z ctrl+s
wait_for_bytes "$file" 'alpha beta\r\ngamma XZbeta\r\nYBETA end\r\nthe end\r\n' ||
    fail "saved bytes after the undo differ: $(od -c "$file" | head)"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
