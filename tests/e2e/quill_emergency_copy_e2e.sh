#!/usr/bin/env bash
# Quill ended from outside keeps its unsaved text: SIGTERM, SIGHUP and a display server that
# dies each leave an emergency copy (NAME.save beside the text, or one under the state folder
# for a text without a name) holding the bytes a Save writes, never touch the text itself and
# end without a crash signal; the next open of the text names the copy, and the next start
# tells once of the copies in the state folder. Killed in the middle
# of a save, Quill leaves the text whole and no temporary file beside it.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
export XDG_STATE_HOME="$E2E_OUT/state"
start_xvfb

changed_bytes=$(printf 'one+\r\ntwo\r\n' | od -An -tx1 -v | tr -d ' \n')

# Starts Quill on a fresh two-line file (or on no file) and types a change after the first line.
start_changed() {
    [ $# -gt 0 ] && printf 'one\r\ntwo\r\n' >"$1"
    start_quill "$@"
    keys End
    xdotool type --delay 50 '+'
    sleep 0.3
}

# Closes one message box with Escape; a box that follows it stays for the next call.
dismiss_one_message() {
    local what=$1 shot=$2 box deadline
    box=$(wait_dialog "^Quill$" 30) || fail "$what: no message box"
    screenshot "$E2E_OUT/$shot" root
    focus_window "$box"
    keys Escape
    deadline=$((SECONDS + 10))
    while find_dialogs "^Quill$" | grep -qx "$box"; do
        [ $SECONDS -lt $deadline ] || fail "$what: the message box stayed"
        sleep 0.1
    done
}

# Waits for Quill's end and checks its status.
expect_exit() {
    local what=$1 status=$2
    wait_exit "$APP_PID" 20 || fail "$what: Quill did not end"
    [ "$EXIT_CODE" = "$status" ] || fail "$what: Quill ended with $EXIT_CODE, not $status"
}

for signal in TERM HUP; do
    echo "== SIG$signal with unsaved text leaves NAME.save"
    file="$E2E_OUT/$signal.txt"
    start_changed "$file"
    kill -s "$signal" "$APP_PID"
    expect_exit "SIG$signal" $((128 + $(kill -l "$signal")))
    [ "$(hex "$file.save")" = "$changed_bytes" ] ||
        fail "SIG$signal: the copy holds $(od -c "$file.save" 2>&1)"
    wait_for_bytes "$file" 'one\r\ntwo\r\n' 1 || fail "SIG$signal: the text itself changed"
    grep -qF "$file.save" "$E2E_OUT/quill.err" || fail "SIG$signal: stderr names no copy"
done

echo "== SIGTERM without changes leaves no copy"
file="$E2E_OUT/unchanged.txt"
printf 'one\r\n' >"$file"
start_quill "$file"
kill -s TERM "$APP_PID"
expect_exit "unchanged" 143
[ ! -e "$file.save" ] || fail "a copy of unchanged text was written"
[ -z "$(ls -A "$XDG_STATE_HOME" 2>/dev/null)" ] || fail "a copy went to the state folder"

echo "== A text without a name goes to the state folder"
start_changed
kill -s TERM "$APP_PID"
expect_exit "no name" 143
copies=("$XDG_STATE_HOME"/quill/Noname-*.save)
[ ${#copies[@]} = 1 ] && [ -f "${copies[0]}" ] || fail "no single copy in the state folder: ${copies[*]}"
[ "$(hex "${copies[0]}")" = "$(printf '+\r\n' | od -An -tx1 -v | tr -d ' \n')" ] ||
    fail "the state folder's copy holds $(od -c "${copies[0]}")"
[ "$(stat -c %a "$XDG_STATE_HOME/quill")" = 700 ] || fail "the state folder is not private"

echo "== The next start names the text's newer copy, then the copy in the state folder, once each"
launch_app "$E2E_OUT/quill.out" "$E2E_OUT/quill.err" "$QUILL" "$E2E_OUT/TERM.txt"
dismiss_one_message "the copy's notice" notice.png
dismiss_one_message "the state folder's notice" kept-notice.png
WIN=$(wait_window " - Quill$") || fail "no main window after the notices"
sleep 1
[ -z "$(find_dialogs "^Quill$")" ] || fail "a notice came twice"
window_name "$WIN" | grep -qF "TERM.txt - Quill" || fail "the text is not the one named"
focus_window "$WIN"
keys ctrl+q
expect_clean_exit "after the notices"
[ "$(tr '\0' '\n' <"$XDG_STATE_HOME/quill/mentioned")" = "$(basename "${copies[0]}")" ] ||
    fail "the record of told copies holds: $(od -c "$XDG_STATE_HOME/quill/mentioned")"

echo "== A copy told of once is not told again; a new one is, once the window shows"
start_quill
sleep 1.5
[ -z "$(find_dialogs "^Quill$")" ] || fail "a copy was told of twice"
focus_window "$WIN"
keys ctrl+q
expect_clean_exit "with only told copies"
sleep 1 # the next copy's name has a time stamp of another second
start_changed
kill -s TERM "$APP_PID"
expect_exit "a second text without a name" 143
launch_app "$E2E_OUT/quill.out" "$E2E_OUT/quill.err" "$QUILL"
box=$(wait_dialog "^Quill$" 30) || fail "the new copy was not told of"
WIN=$(find_windows " - Quill$" | head -1)
[ -n "$WIN" ] || fail "the notice came before the main window"
dismiss_message "the new copy's notice" kept-notice-2.png
sleep 1
[ -z "$(find_dialogs "^Quill$")" ] || fail "the new copy was told of twice"
[ "$(window_name "$WIN")" = "Noname - Quill" ] || fail "a copy was opened: $(window_name "$WIN")"
focus_window "$WIN"
keys ctrl+q
expect_clean_exit "after the new copy's notice"
[ "$(tr '\0' '\n' <"$XDG_STATE_HOME/quill/mentioned" | wc -l)" = 2 ] ||
    fail "the record does not hold both copies: $(od -c "$XDG_STATE_HOME/quill/mentioned")"
rm -f "$XDG_STATE_HOME"/quill/*.save
start_quill
sleep 1.5
[ -z "$(find_dialogs "^Quill$")" ] || fail "removed copies were told of"
focus_window "$WIN"
keys ctrl+q
expect_clean_exit "after the copies were removed"
[ ! -s "$XDG_STATE_HOME/quill/mentioned" ] || fail "the record still names removed copies"

echo "== Killed in the middle of a save: the text whole, nothing beside it"
big="$E2E_OUT/big/text.txt"
mkdir -p "$E2E_OUT/big"
awk 'BEGIN { for (i = 0; i < 400000; i++) printf "line %d of the text that is saved\r\n", i }' >"$big"
old_size=$(stat -c %s "$big")
for delay in 0.05 0.1 0.15 0.2 0.3 0.4; do
    start_quill "$big"
    xdotool type --delay 50 '+'
    sleep 0.2
    xdotool key ctrl+s
    sleep "$delay"
    kill -9 "$APP_PID"
    wait_exit "$APP_PID" 10 || fail "kill -9 did not end Quill"
    size=$(stat -c %s "$big")
    [ "$size" = "$old_size" ] || [ "$size" = $((old_size + 1)) ] ||
        fail "after kill -9 at $delay s the text is $size bytes, not $old_size or one more"
    old_size=$size
    [ "$(ls -A "$E2E_OUT/big")" = text.txt ] ||
        fail "kill -9 at $delay s left: $(ls -A "$E2E_OUT/big")"
done
# A temporary an older run left in the instant between naming and renaming goes with the next
# save into the folder.
printf 'stale' >"$E2E_OUT/big/.text.txt.quill-Ab12Cd"
touch -d '1 hour ago' "$E2E_OUT/big/.text.txt.quill-Ab12Cd"
start_quill "$big"
xdotool type --delay 50 '+'
keys ctrl+s
sleep 1
keys ctrl+q
expect_clean_exit "the save after the kills"
[ "$(stat -c %s "$big")" = $((old_size + 1)) ] || fail "the save after the kills did not land"
[ "$(ls -A "$E2E_OUT/big")" = text.txt ] || fail "left beside the text: $(ls -A "$E2E_OUT/big")"

echo "== The display server dies: the copy, and an end without a crash signal"
file="$E2E_OUT/display.txt"
start_changed "$file"
kill -9 "$XVFB_PID"
wait_exit "$APP_PID" 20 || fail "Quill did not end when the display went"
XVFB_PID=
case "$EXIT_CODE" in
0) fail "Quill ended with 0 when the display went" ;;
13[0-9] | 1[4-9][0-9]) fail "Quill ended by a signal ($EXIT_CODE) when the display went" ;;
esac
[ "$(hex "$file.save")" = "$changed_bytes" ] || fail "no copy when the display went"
wait_for_bytes "$file" 'one\r\ntwo\r\n' 1 || fail "the text itself changed when the display went"
grep -q "display" "$E2E_OUT/quill.err" || fail "stderr does not say the display went"
echo "PASS"
