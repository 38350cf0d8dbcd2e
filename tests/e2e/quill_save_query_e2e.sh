#!/usr/bin/env bash
# Closing Quill's window with unsaved changes shows the save query ("Save a text?"), and each of
# its answers does what it says: Yes saves and closes, No closes without saving, Cancel keeps
# the window and the text. The query's keys are its own, as the About box's are: Enter presses
# the default button, Tab and the arrows move between the buttons, and none of them edits the
# text behind the dialog.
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

# Starts Quill on the file holding the bytes, types the text, asks to quit and gives the query
# the keyboard, as a desktop does with a new dialog; sets QUERY.
type_and_quit() {
    local file=$1 bytes=$2 text=$3
    printf '%b' "$bytes" >"$file"
    start_quill "$file"
    type_text "$text"
    keys ctrl+q
    QUERY=$(wait_window "^Save a text\?$") || fail "no save query after Control+Q"
    focus_window "$QUERY"
}

# Gives the main window the keyboard, saves, checks that the file holds exactly the bytes (or
# fails with the message) and quits.
save_check_and_quit() {
    local file=$1 bytes=$2 what=$3
    focus_window "$WIN"
    keys ctrl+s
    wait_for_bytes "$file" "$bytes" || fail "$what: $(od -c "$file")"
    keys ctrl+q
    expect_clean_exit "Control+Q after $what"
}

echo "== Enter in the query presses Yes: the text is saved as it was typed, then Quill ends"
file="$E2E_OUT/enter.txt"
type_and_quit "$file" '' abc
keys Return
expect_clean_exit "Enter in the query"
wait_for_bytes "$file" 'abc\r\n' 1 || fail "Enter did not save exactly the text: $(od -c "$file")"

echo "== Down, Down then Enter presses Cancel; the text behind the query is as it was"
file="$E2E_OUT/arrows.txt"
type_and_quit "$file" 'one\r\n' '+'
keys Down BackSpace Delete ctrl+k Down Return
wait_window_gone "^Save a text\?$" || fail "Down and Enter did not end the query"
sleep 0.3
kill -0 "$APP_PID" 2>/dev/null || fail "Cancel closed Quill"
save_check_and_quit "$file" '+one\r\n' "keys in the query changed the text"

echo "== Enter in the About box presses its OK, and the text behind it stays as it was"
file="$E2E_OUT/about.txt"
printf 'one\r\n' >"$file"
start_quill "$file"
keys End
type_text '+'
keys alt+h
keys a
about=$(wait_window "^About Quill$") || fail "no About box from Help, About"
focus_window "$about"
keys Tab Down BackSpace Return
wait_window_gone "^About Quill$" || fail "Enter did not end the About box"
save_check_and_quit "$file" 'one+\r\n' "keys in the About box changed the text"

# The buttons are seen as Yes, No, Cancel, and every key that moves between them goes in that
# order: the keys, then the button they leave pressed.
echo "== Tab and the arrows go Yes, No, Cancel"
query_by_keys() {
    local file=$1 expected=$2
    shift 2
    type_and_quit "$file" 'one\r\n' '+'
    keys "$@"
    case $expected in
    No)
        expect_clean_exit "No by $*"
        wait_for_bytes "$file" 'one\r\n' 1 || fail "$* saved the text: $(od -c "$file")"
        ;;
    Cancel)
        wait_window_gone "^Save a text\?$" || fail "$* did not end the query"
        sleep 0.3
        kill -0 "$APP_PID" 2>/dev/null || fail "$* closed Quill"
        save_check_and_quit "$file" '+one\r\n' "$* changed the text"
        ;;
    esac
}
n=0
while read -r expected k; do
    n=$((n + 1))
    echo "-- $k: $expected"
    # shellcheck disable=SC2086 # the keys are words
    query_by_keys "$E2E_OUT/order-$n.txt" "$expected" $k
done <<'EOF_KEYS'
Cancel Tab Tab space
No Tab Return
Cancel shift+Tab Return
No Right space
Cancel Right Right Return
Cancel Left Return
No Up Up Return
EOF_KEYS
echo "PASS"
