#!/usr/bin/env bash
# A real screen reader with Moth: Orca speaks, for each key, the lines of Moth that the key
# changed, beside its own key echo (read from Orca's debug log: it speaks to a null sound
# device). Orca is not among the test set-up's packages: without it the test is skipped. X11
# only: Orca takes its key events from the X server.
if ! command -v orca >/dev/null 2>&1; then
    echo "SKIP: orca is not installed"
    exit 77
fi
if [ "${E2E_DISPLAY:-x11}" != x11 ]; then
    echo "SKIP: Orca takes its keys from X11"
    exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/a11y_common.sh"
build=${1:?usage: $0 BUILD_DIR}
moth="$build/keymonitor/moth"
[ -x "$moth" ] || fail "no program at $moth"
private_home "$E2E_OUT"
export LANG=C.UTF-8
# Speech goes to a device that plays nothing: without one, speech may hang.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
a11y_bus_back
start_display

log="$E2E_OUT/orca.log"
orca --replace --debug-file="$log" >"$E2E_OUT/orca.out" 2>&1 &
orca_pid=$!
trap 'kill "$orca_pid" 2>/dev/null || true; stop_display' EXIT
sleep 5
launch_app "$E2E_OUT/moth.log" "$E2E_OUT/moth.log" "$moth"
win=$(wait_window "^Untitled - Moth$") || fail "no Moth window: $(cat "$E2E_OUT/moth.log")"
focus_window "$win"
wait_on_bus moth
sleep 2
for k in a b shift+c; do
    keys "$k"
    sleep 1
done
sleep 1
# The debug file is written in blocks: it is whole once Orca has ended.
kill "$orca_pid"
wait "$orca_pid" 2>/dev/null || true
grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$log" || fail "Orca did not start: $(tail -5 "$E2E_OUT/orca.out")"
for line in "OnChar: nChar=0x62  nFlags=0x30   character: b" \
    "OnKeyDown: nChar=0x43  nFlags=0x2E   character: C" \
    "PreTranslateMessage: message=0x100  wParam=0x43   lParam=0x2E0001 Shift"; do
    grep -qF "SPEECH OUTPUT: '$line'" "$log" ||
        fail "Orca did not speak '$line'; it said: $(grep 'SPEECH OUTPUT' "$log" | cut -c1-120)"
done
echo "PASS"
