#!/usr/bin/env bash
# Quill's edits taken back and made again with real keys and the Edit menu: typing, a saved
# text, Shift+Delete, Enter and a join by Backspace, then Control+Z until nothing is left to
# undo, Alt+Backspace as Control+Z, Control+Y and Control+Shift+Z, Edit > Undo and Edit >
# Redo; the bytes each Control+S writes are checked. Locale: the default C locale, ASCII
# letters only.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

file="$E2E_OUT/undo.txt"
printf 'alpha\r\nbeta\r\ngamma\r\n' >"$file"
start_quill "$file"

save_expect() {
    keys ctrl+s
    wait_for_bytes "$file" "$1" || fail "$2: saved bytes differ: $(od -c "$file" | head -20)"
}

keys End
type_text 'XY'           # one step: "alphaXY"
save_expect 'alphaXY\r\nbeta\r\ngamma\r\n' "typed"
keys Down shift+Delete   # "beta" goes
keys Home Return         # an empty line before "gamma"
keys BackSpace           # and "gamma" joined to it again
save_expect 'alphaXY\r\ngamma\r\n' "edited"

# Undo everything, past the save, and more than there is: the file's first bytes come back.
for _ in $(seq 1 8); do keys ctrl+z; done
save_expect 'alpha\r\nbeta\r\ngamma\r\n' "undone"

# Redo the typing and the line deletion with both redo keys, undo one with Alt+Backspace.
keys ctrl+y ctrl+shift+z
save_expect 'alphaXY\r\ngamma\r\n' "redone"
keys alt+BackSpace
save_expect 'alphaXY\r\nbeta\r\ngamma\r\n' "undone with Alt+Backspace"

# The Edit menu's items by their mnemonics: Redo, then Undo.
keys alt+e
sleep 0.3
keys r
save_expect 'alphaXY\r\ngamma\r\n' "Edit > Redo"
keys alt+e
sleep 0.3
keys u
save_expect 'alphaXY\r\nbeta\r\ngamma\r\n' "Edit > Undo"

# Saved: Control+Q quits at once, without the save query.
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
