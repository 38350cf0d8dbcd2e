#!/usr/bin/env bash
# Escape types nothing in the real Quill, wherever the caret stands (in a line, at its end, past
# it, on the end-of-text row), and an Escape pressed just after a long load or save neither
# types nor marks the text changed: Control+Q then quits without asking.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

echo "== Escape in a line, at its end, past it and on the end-of-text row"
file="$E2E_OUT/short.txt"
printf 'one\r\ntwo\r\n' >"$file"
start_quill "$file"
keys Right Escape End Escape Right Right Escape ctrl+End Escape
keys ctrl+s
sleep 0.5
wait_for_bytes "$file" 'one\r\ntwo\r\n' || fail "Escape typed something: $(od -c "$file")"
# The next key types as ever, on the end-of-text row where the caret is.
type_text 'x'
keys ctrl+s
wait_for_bytes "$file" 'one\r\ntwo\r\nx\r\n' || fail "x after Escape: $(od -c "$file")"
keys ctrl+q
expect_clean_exit "Control+Q"

echo "== Escape just after a long load and a long save"
big="$E2E_OUT/big.txt"
head -c 4M < <(yes 'a line of a text that takes a while to read and to write') >"$big"
export AFX_TEST_LONG_WORK_SECONDS=2
launch_app "$E2E_OUT/quill.out" "$E2E_OUT/quill.err" "$QUILL" "$big"
WIN=$(wait_window "^Noname - Quill$") || fail "no window before the load: $(cat "$E2E_OUT/quill.err")"
focus_window "$WIN"
sleep 0.5
type_text 'ab'
deadline=$((SECONDS + 30))
while [ "$(window_name "$WIN")" != "$big - Quill" ]; do
    [ $SECONDS -lt $deadline ] || fail "the load did not end: $(window_name "$WIN")"
    sleep 0.05
done
keys Escape Escape
type_text 'c'
keys ctrl+s
deadline=$((SECONDS + 30))
while [ "$(head -c 4 "$big")" != "abca" ]; do
    [ $SECONDS -lt $deadline ] || fail "the save did not land: $(head -c 8 "$big" | od -c)"
    sleep 0.05
done
sleep 0.5
keys Escape Escape
keys ctrl+q
[ -z "$(find_dialogs "^Save a text\?$")" ] || fail "Escape after the save marked the text changed"
expect_clean_exit "Control+Q after Escape"
[ "$(head -c 8 "$big")" = "abca lin" ] || fail "the saved text: $(head -c 8 "$big" | od -c)"
echo "PASS"
