#!/usr/bin/env bash
# The settings of both real programs live in a folder of each program's own in the user's
# configuration folder ($XDG_CONFIG_HOME/quill/quill.conf, .../moth/moth.conf). A file where
# earlier versions kept it ("Local AppWizard-Generated Applications") is moved there at the
# first start, its values kept: Quill's recent-file list still opens the file it names.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
MOTH="$BUILD/keymonitor/moth"
start_display

old="$XDG_CONFIG_HOME/Local AppWizard-Generated Applications"
recent="$E2E_OUT/recent.txt"
printf 'named in the old settings\r\n' >"$recent"
mkdir -p "$old"
printf '[Recent%%20File%%20List]\nFile1=%s\n' "$recent" >"$old/Quill.conf"
printf '[Recent%%20File%%20List]\nFile1=%s\n' "$recent" >"$old/Moth.conf"
quill_before=$(cat "$old/Quill.conf")

echo "== Quill moves its file and keeps the list"
start_quill
[ ! -e "$old/Quill.conf" ] || fail "Quill left its old settings file"
[ "$(cat "$XDG_CONFIG_HOME/quill/quill.conf")" = "$quill_before" ] ||
    fail "the moved file changed: $(cat "$XDG_CONFIG_HOME/quill/quill.conf")"
[ -e "$old/Moth.conf" ] || fail "Quill took Moth's file"
# File, then the first entry of the recent-file list.
keys alt+f
keys 1
for _ in $(seq 1 50); do
    window_name "$WIN" | grep -qF "recent.txt" && break
    sleep 0.1
done
window_name "$WIN" | grep -qF "recent.txt" || fail "the recent file did not open: $(window_name "$WIN")"
keys ctrl+q
expect_clean_exit "Control+Q"
grep -qF "File1=$recent" "$XDG_CONFIG_HOME/quill/quill.conf" ||
    fail "the list was not kept: $(cat "$XDG_CONFIG_HOME/quill/quill.conf")"
[ ! -e "$old/Quill.conf" ] || fail "Quill wrote the old file again"

echo "== Moth moves its own, and the emptied old folder goes"
launch_app "$E2E_OUT/moth.out" "$E2E_OUT/moth.err" "$MOTH"
win=$(wait_window " - Moth$") || fail "no Moth window: $(cat "$E2E_OUT/moth.err")"
grep -qF "File1=$recent" "$XDG_CONFIG_HOME/moth/moth.conf" || fail "Moth's file was not moved"
[ ! -e "$old" ] || fail "the old folder stayed: $(ls -A "$old")"
close_window "$win"
wait_exit "$APP_PID" 20 || fail "Moth did not end"
echo "PASS"
