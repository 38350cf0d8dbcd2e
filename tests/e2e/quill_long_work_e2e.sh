#!/usr/bin/env bash
# Nothing is lost to long work: while the file named on the command line is read, a
# `quill --shell-open` is answered and its file opens once the load has ended, and the keys
# typed meanwhile reach the text once it is there; while a text is saved, a request waits until
# the save is on the disk. The platform's test hook makes each load and save last seconds.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

big="$E2E_OUT/big.txt"
other="$E2E_OUT/other.txt"
printf 'other\r\n' >"$other"
make_big() {
    head -c 8M < <(yes 'a line of a text that takes a while to read and to write') >"$big"
}
export AFX_TEST_LONG_WORK_SECONDS=4

# Starts Quill on the big file and waits until its window shows, before the text is read.
start_loading() {
    launch_app "$E2E_OUT/quill.out" "$E2E_OUT/quill.err" "$QUILL" "$big"
    WIN=$(wait_window "^Noname - Quill$") || fail "no window before the load: $(cat "$E2E_OUT/quill.err")"
    focus_window "$WIN"
    # The load starts once the window has painted; its progress shows 0.3 s later.
    sleep 1
}

# Fails unless the window is still waiting for the big text.
expect_still_loading() {
    [ "$(window_name "$WIN")" = "Noname - Quill" ] ||
        fail "$1: the load had ended already ($(window_name "$WIN")); the file is too small for this machine"
}

# Waits until the window's caption is the text's.
wait_caption() {
    local deadline=$((SECONDS + 30))
    while [ "$(window_name "$WIN")" != "$1 - Quill" ]; do
        [ $SECONDS -lt $deadline ] || fail "$2: the window shows $(window_name "$WIN")"
        sleep 0.1
    done
}

# Waits until the file begins with the text (a save of the big text has landed).
wait_for_start() {
    local file=$1 start=$2 timeout=${3:-30}
    local deadline=$((SECONDS + timeout))
    while [ "$(head -c ${#start} "$file")" != "$start" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

make_big

echo "== --shell-open during the load at start: answered, and its file opens after the load"
start_loading
timeout 10 "$QUILL" --shell-open "$other" || fail "--shell-open failed or waited"
expect_still_loading "--shell-open"
wait_caption "$other" "the requested file"
[ "$(count_windows " - Quill$")" = 1 ] || fail "another Quill opened the file"
keys ctrl+q
expect_clean_exit "Control+Q"

echo "== Keys typed during the load reach the text once it is read"
start_loading
type_text "thirteen keys" 20
expect_still_loading "typing"
wait_caption "$big" "the big text"
keys ctrl+s
wait_for_start "$big" "thirteen keysa line" || fail "the keys were lost: $(head -c 20 "$big" | od -c)"
keys ctrl+q
expect_clean_exit "Control+Q after the save"

echo "== --shell-open during a long save waits until the save is on the disk"
make_big
start_loading
wait_caption "$big" "the big text"
type_text "x"
keys ctrl+s
sleep 0.5
timeout 10 "$QUILL" --shell-open "$other" || fail "--shell-open failed or waited"
wait_caption "$other" "the requested file after the save"
wait_for_start "$big" "xa line" 1 || fail "the save did not complete: $(head -c 8 "$big" | od -c)"
[ -z "$(find_dialogs "^Save a text\?$")" ] || fail "the save query opened"
keys ctrl+q
expect_clean_exit "Control+Q after the request"
echo "PASS"
