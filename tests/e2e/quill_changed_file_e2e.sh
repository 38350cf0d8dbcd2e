#!/usr/bin/env bash
# The real Quill and the file on disk: a file another program changed after Quill read it is
# asked about when it changes (the text has unsaved changes), and written over only after a
# question, whose default (Enter) and Escape write nothing; once Quill wrote the file, the next
# Control+S asks nothing; so is a file another program made where a new text was named. A
# read-only file says so in its title; one opened by a symbolic link is remembered by the
# link's name. A file with two names gets the text under both.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_xvfb

# Waits for the question before a save over a changed file; answers it with the keys.
answer_question() {
    local what=$1 answer=$2 shot=$3 box try
    box=$(wait_dialog "^Quill$" 30) || fail "$what: no question"
    screenshot "$E2E_OUT/$shot" root
    for try in 1 2 3; do
        focus_window "$box"
        keys "$answer"
        wait_dialogs_gone "^Quill$" 7 2>/dev/null && return 0
        box=$(find_dialogs "^Quill$" | head -1)
        [ -n "$box" ] || return 0
    done
    fail "$what: the question stayed"
}

echo "== changed elsewhere: Enter and Escape at the question keep the other program's file"
file="$E2E_OUT/changed.txt"
printf 'one\r\ntwo\r\n' >"$file"
start_quill "$file"
keys End
xdotool type --delay 50 '+'
sleep 0.3
printf 'written elsewhere\n' >"$file"
# The watch on the file asks first, the text having unsaved changes; Enter (No) keeps the text.
answer_question "the watch, Enter" Return watch-question.png
focus_window "$WIN"
keys ctrl+s
answer_question "changed, Enter" Return changed-question.png
focus_window "$WIN"
keys ctrl+s
answer_question "changed, Escape" Escape changed-question-escape.png
sleep 0.5
[ "$(cat "$file")" = "written elsewhere" ] || fail "No wrote over the changed file: $(od -c "$file")"
kill -0 "$APP_PID" 2>/dev/null || fail "Quill ended"

echo "== changed elsewhere: Yes (its letter Y) writes the text, and the next save asks nothing"
focus_window "$WIN"
keys ctrl+s
answer_question "changed, Yes" y changed-question-yes.png
wait_for_bytes "$file" 'one+\r\ntwo\r\n' || fail "Yes did not write the text: $(od -c "$file")"
focus_window "$WIN"
xdotool type --delay 50 '!'
sleep 0.3
keys ctrl+s
wait_for_bytes "$file" 'one+!\r\ntwo\r\n' || fail "the second save did not write: $(od -c "$file")"
[ -z "$(find_dialogs "^Quill$")" ] || fail "the second save asked"
keys ctrl+q
expect_clean_exit "Control+Q on the saved text"

echo "== a new text named on the command line: a file made there meanwhile is asked about"
fresh="$E2E_OUT/fresh.txt"
rm -f "$fresh"
start_quill "$fresh"
xdotool type --delay 50 'mine'
sleep 0.3
printf 'theirs\n' >"$fresh"
keys ctrl+s
answer_question "made meanwhile, Enter" Return made-question.png
[ "$(cat "$fresh")" = "theirs" ] || fail "No wrote over the file made meanwhile: $(od -c "$fresh")"
focus_window "$WIN"
keys ctrl+s
answer_question "made meanwhile, Yes" y made-question-yes.png
wait_for_bytes "$fresh" 'mine\r\n' || fail "Yes did not write the text: $(od -c "$fresh")"
keys ctrl+q
expect_clean_exit "Control+Q after the new text was saved"

echo "== a read-only file says so in the title from the start"
locked="$E2E_OUT/locked.txt"
printf 'locked\r\n' >"$locked"
chmod 444 "$locked"
# Root writes any file: run Quill without that power, as a user runs it.
as_user=()
[ "$(id -u)" != 0 ] || as_user=(setpriv --bounding-set=-dac_override,-dac_read_search --)
launch_app "$E2E_OUT/quill.out" "$E2E_OUT/quill.err" "${as_user[@]}" "$QUILL" "$locked"
WIN=$(wait_window "^$locked \(read-only\) - Quill$" 30) ||
    fail "the title does not say read-only: $(find_windows " - Quill$" | while read -r w; do window_name "$w"; done)"
focus_window "$WIN"
keys ctrl+q
expect_clean_exit "Control+Q on the read-only file"

echo "== a file opened by a symbolic link is remembered by the link's name"
printf 'pointed at\r\n' >"$E2E_OUT/pointed.txt"
ln -sf pointed.txt "$E2E_OUT/link.txt"
# Settings of this test's own: the list holds only what it opens from here on.
export XDG_CONFIG_HOME="$E2E_OUT/config"
start_quill "$E2E_OUT/link.txt"
keys ctrl+q
expect_clean_exit "Control+Q on the text opened by its link"
settings=$(grep -rl "link.txt" "$XDG_CONFIG_HOME" 2>/dev/null | head -1)
[ -n "$settings" ] || fail "the recent-file list does not hold the link's name"
grep -q "pointed.txt" "$settings" && fail "the recent-file list holds the link's target: $(cat "$settings")"

echo "== a file with two names: both get the text, and it stays one file"
linked="$E2E_OUT/linked.txt"
other="$E2E_OUT/other-name.txt"
rm -f "$linked" "$other"
printf 'old\r\n' >"$linked"
ln "$linked" "$other"
inode=$(stat -c %i "$linked")
start_quill "$linked"
keys End
xdotool type --delay 50 '+'
sleep 0.3
keys ctrl+s
wait_for_bytes "$other" 'old+\r\n' || fail "the other name kept the old text: $(od -c "$other")"
[ "$(stat -c %i "$linked")" = "$inode" ] || fail "the saved name became another file"
[ "$(stat -c %h "$linked")" = 2 ] || fail "the file lost a link"
ls "$E2E_OUT" | grep -q 'quill-old' && fail "the safety copy was left: $(ls "$E2E_OUT")"
keys ctrl+q
expect_clean_exit "Control+Q after the linked save"
echo "PASS"
