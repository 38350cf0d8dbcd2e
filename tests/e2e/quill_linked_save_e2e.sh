#!/usr/bin/env bash
# A file with two names is saved in place, after its old bytes are copied to NAME.quill-old.
# Escape or the close box in the middle of a slowed save puts the old bytes back under both
# names, leaves no copy and says so; the close box then closes the window as usual. Killed
# with SIGKILL in the middle, Quill leaves the copy, whole, and the next start that opens the
# file names it, without opening it.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
export XDG_STATE_HOME="$E2E_OUT/state"
start_display

folder="$E2E_OUT/linked"
big="$folder/big.txt"
other="$folder/other-name.txt"
original="$E2E_OUT/original.txt"
mkdir -p "$folder"
head -c 8M < <(yes 'a line of a text with two names, slow to write in place') >"$original"
export AFX_TEST_LONG_WORK_SECONDS=4

# The query's No button in dialog units (x y cx cy); its font has base units of 8 x 15 pixels.
NO="51 21 30 14"

# A fresh file with two names, then Quill on it with one change typed once it is read.
start_changed() {
    rm -f "$big" "$other" "$folder"/*.quill-old*
    cp "$original" "$big"
    ln "$big" "$other"
    INODE=$(stat -c %i "$big")
    launch_app "$E2E_OUT/quill.out" "$E2E_OUT/quill.err" "$QUILL" "$big"
    WIN=$(wait_window " - Quill$") || fail "no main window: $(cat "$E2E_OUT/quill.err")"
    local deadline=$((SECONDS + 30))
    until [ "$(window_name "$WIN")" = "$big - Quill" ]; do
        [ $SECONDS -lt $deadline ] || fail "the text was not read: $(window_name "$WIN")"
        sleep 0.1
    done
    focus_window "$WIN"
    type_text "x"
    sleep 0.3
}

# Saves, and waits until the rewrite has reached the other name.
save_until_rewriting() {
    keys ctrl+s
    local deadline=$((SECONDS + 10))
    until [ "$(head -c 1 "$other")" = x ]; do
        [ $SECONDS -lt $deadline ] || fail "$1: the rewrite in place did not begin"
        sleep 0.05
    done
    [ -n "$(compgen -G "$folder/big.txt.quill-old*")" ] || fail "$1: no safety copy while rewriting"
}

expect_as_before() {
    cmp -s "$big" "$original" || fail "$1: the file is not as it was ($(stat -c %s "$big") bytes)"
    cmp -s "$other" "$original" || fail "$1: the other name is not as it was"
    [ "$(stat -c %i "$big")" = "$INODE" ] && [ "$(stat -c %h "$big")" = 2 ] ||
        fail "$1: the file is not the same one with two names"
    [ -z "$(compgen -G "$folder/*quill-old*")" ] || fail "$1: a safety copy stayed: $(ls "$folder")"
}

echo "== Escape in the middle of the rewrite puts the old bytes back and says so"
start_changed
save_until_rewriting "Escape"
keys Escape
dismiss_message "the stopped save's message" stopped-escape.png
expect_as_before "Escape"
kill -0 "$APP_PID" 2>/dev/null || fail "Quill ended after Escape"
window_name "$WIN" | grep -qF "$big - Quill" || fail "the window shows $(window_name "$WIN")"
kill -9 "$APP_PID"
wait_exit "$APP_PID" 10 || fail "Quill did not end"

echo "== The close box in the middle of the rewrite puts them back, says so, then asks as usual"
start_changed
save_until_rewriting "the close box"
close_window "$WIN"
dismiss_message "the stopped save's message" stopped-close.png
expect_as_before "the close box"
QUERY=$(wait_window "^Save a text\?$") || fail "no save query after the close box"
if can_click; then
    click_dialog_units "$QUERY" $NO 8 15
    expect_clean_exit "No after the close box"
else
    kill -9 "$APP_PID"
fi
expect_as_before "after the save query"

echo "== Killed in the middle of the rewrite: the next start names the safety copy"
start_changed
save_until_rewriting "SIGKILL"
kill -9 "$APP_PID"
wait_exit "$APP_PID" 10 || fail "kill -9 did not end Quill"
copies=("$folder"/big.txt.quill-old*)
[ ${#copies[@]} = 1 ] || fail "not one safety copy: ${copies[*]}"
cmp -s "${copies[0]}" "$original" || fail "the safety copy is not the whole old text"
cmp -s "$big" "$original" && fail "the file was whole already: the kill came too late"
launch_app "$E2E_OUT/quill.out" "$E2E_OUT/quill.err" "$QUILL" "$big"
dismiss_message "the safety copy's notice" safety-copy-notice.png
WIN=$(wait_window " - Quill$") || fail "no main window after the notice"
window_name "$WIN" | grep -qF "$big - Quill" || fail "not the file named: $(window_name "$WIN")"
[ -e "${copies[0]}" ] || fail "the safety copy went"
focus_window "$WIN"
keys ctrl+q
expect_clean_exit "Control+Q after the notice"
echo "PASS"
