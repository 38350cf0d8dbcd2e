#!/usr/bin/env bash
# Keys typed during a long load reach the text in order once it is read, and what the user does
# as the load ends (more keys, then the close box) comes after every one of them: the save
# query's Yes saves all the keys, in the order they were typed.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

big="$E2E_OUT/big.txt"
head -c 4M < <(yes 'a line of a text that takes a while to read and to write') >"$big"
export AFX_TEST_LONG_WORK_SECONDS=3

# Two hundred keys: the digits over and over.
held=$(printf '0123456789%.0s' $(seq 20))

echo "== 200 keys during the load, more keys and the close box as it ends"
launch_app "$E2E_OUT/quill.out" "$E2E_OUT/quill.err" "$QUILL" "$big"
WIN=$(wait_window "^Noname - Quill$") || fail "no window before the load: $(cat "$E2E_OUT/quill.err")"
focus_window "$WIN"
sleep 0.5
type_text "$held" 0
[ "$(window_name "$WIN")" = "Noname - Quill" ] || fail "the load ended while the keys were typed"
deadline=$((SECONDS + 30))
while [ "$(window_name "$WIN")" = "Noname - Quill" ]; do
    [ $SECONDS -lt $deadline ] || fail "the load did not end"
    sleep 0.02
done
type_text "+later" 0
close_window "$WIN"
query=$(wait_window "^Save a text\?$") || fail "no save query after the close box"
focus_window "$query"
keys Return
expect_clean_exit "Yes in the save query" 60
expected="$held+latera line"
[ "$(head -c ${#expected} "$big")" = "$expected" ] ||
    fail "the saved text starts: $(head -c ${#expected} "$big")"
echo "PASS"
