#!/usr/bin/env bash
# Quill edited with real keys as a person would: typing, moving, splitting, deleting and
# inserting lines, the keypad with NumLock on and off, Control+S and Control+Q; then the bytes
# on disk are checked.
# e2e displays: scaled sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

file="$E2E_OUT/letter.txt"
# A tab (expanded to column 8) and trailing blanks (removed) on the way in.
printf 'alpha\r\nbeta\tx\r\n  gamma   \r\n' >"$file"
start_quill "$file"
# The tab is told of once the text shows.
dismiss_message "the tab notice" tab-notice.png
focus_window "$WIN"

keys End                  # caret after "alpha"
type_text '!'
keys Down Return          # "beta    x" split at column 6: "beta" and "  x"
keys Delete Delete        # "  x" loses its two spaces
keys Num_Lock             # NumLock on: the keypad's digits move the caret
keys KP_Down KP_Right     # row 3, column 1
type_text 'Z'
keys KP_Insert            # NumLock on: keypad 0 is not in the key table and types "0"
keys KP_Up KP_Home ctrl+k # row 2, column 0, and that line ("x") deleted
keys Num_Lock             # NumLock off: the same keys are the navigation keys
keys KP_End               # end of " Z0 gamma"
type_text '-end'
keys KP_Up ctrl+l Home    # an empty line above "beta", caret at its start
type_text 'new'
keys ctrl+End             # the end-of-text row: typing there appends a line
type_text 'tail'
sleep 0.5
screenshot "$E2E_OUT/edited.png" "$WIN"
keys ctrl+s
wait_for_bytes "$file" 'alpha!\r\nnew\r\nbeta\r\n Z0 gamma-end\r\ntail\r\n' ||
    fail "saved bytes differ: $(od -c "$file" | head -20)"

# Saved: Control+Q quits at once, without the save query.
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
