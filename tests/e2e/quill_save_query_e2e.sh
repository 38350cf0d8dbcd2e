#!/usr/bin/env bash
# Closing Quill's window with unsaved changes shows the save query ("Save a text?"), and each of
# its answers does what it says: Yes saves and closes, No closes without saving, Cancel keeps
# the window and the text.
# e2e displays: scaled sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

# The query's buttons in dialog units (x y cx cy); its font has base units of 8 x 15 pixels.
YES="17 21 30 14"
NO="51 21 30 14"
CANCEL="85 21 50 14"
click_button() { click_dialog_units "$1" $2 8 15; }

# Starts Quill on a fresh file, types a change and closes the window; sets QUERY to the id of
# the save query that appears.
change_and_close() {
    local file=$1 shot=$2
    printf 'one\r\ntwo\r\n' >"$file"
    start_quill "$file"
    keys End
    type_text '+'
    close_window "$WIN"
    QUERY=$(wait_window "^Save a text\?$") || fail "no save query after closing with changes"
    screenshot "$E2E_OUT/$shot" root
}

echo "== Yes saves, then closes"
file="$E2E_OUT/yes.txt"
change_and_close "$file" query-yes.png
click_button "$QUERY" "$YES"
expect_clean_exit "Yes"
wait_for_bytes "$file" 'one+\r\ntwo\r\n' 1 || fail "Yes did not save: $(od -c "$file")"

echo "== No closes without saving"
file="$E2E_OUT/no.txt"
change_and_close "$file" query-no.png
click_button "$QUERY" "$NO"
expect_clean_exit "No"
wait_for_bytes "$file" 'one\r\ntwo\r\n' 1 || fail "No changed the file"

echo "== Cancel keeps the window and the text"
file="$E2E_OUT/cancel.txt"
change_and_close "$file" query-cancel.png
click_button "$QUERY" "$CANCEL"
wait_window_gone "^Save a text\?$" || fail "Cancel did not end the query"
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "Cancel closed Quill"
[ -n "$(find_windows " - Quill$")" ] || fail "the main window went away"
focus_window "$WIN"
type_text '*'
sleep 0.3
screenshot "$E2E_OUT/after-cancel.png" "$WIN"
keys ctrl+s
wait_for_bytes "$file" 'one+*\r\ntwo\r\n' || fail "the text after Cancel was not kept: $(od -c "$file")"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
