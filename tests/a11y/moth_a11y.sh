#!/usr/bin/env bash
# What a screen reader reads of Moth: its view is read-only multi-line text holding exactly the
# four painted lines, each key's change is announced, and with the screen reader's bridge on
# every key still reaches the monitor once (no repeat bit in the captured lParam).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/a11y_common.sh"
build=${1:?usage: $0 BUILD_DIR}
moth="$build/keymonitor/moth"
[ -x "$moth" ] || fail "no program at $moth"
private_home "$E2E_OUT"
a11y_bus_back
start_display
launch_app "$E2E_OUT/moth.log" "$E2E_OUT/moth.log" "$moth"
win=$(wait_window "^Untitled - Moth$") || fail "no Moth window: $(cat "$E2E_OUT/moth.log")"
focus_window "$win"
wait_on_bus moth
start_listening moth

text=$(a11y text moth)
expect_json "$text" '(.states | index("editable") | not) and (.states | index("multi line"))' "read-only text"
# Output, which screen readers speak as it changes: a terminal to AT-SPI.
a11y tree moth | grep -q '"terminal"' || fail "the lines are not output: $(a11y tree moth)"
expect_json "$text" '.text == "\nOnKeyDown: nChar=0x0  nFlags=0x0   character: \nOnSysChar: nChar=0x0  nFlags=0x0   character: \n"' \
    "the lines at the start (the first and the last are not drawn yet)"

mark=$(event_mark)
keys a
expected='OnChar: nChar=0x61  nFlags=0x1E   character: a
OnKeyDown: nChar=0x41  nFlags=0x1E   character: A
OnSysChar: nChar=0x0  nFlags=0x0   character: 
PreTranslateMessage: message=0x100  wParam=0x41   lParam=0x1E0001'
expect_event "$mark" '.event == "insert" and (.text | contains("OnChar: nChar=0x61"))' "the key's change"
text=$(a11y text moth)
[ "$(jq -r .text <<<"$text")" = "$expected" ] || fail "the lines after a: $(jq .text <<<"$text")"

mark=$(event_mark)
keys shift+b
expect_event "$mark" '.event == "insert" and (.text | contains("lParam=0x300001 Shift"))' "Shift+b"
# Each line that changed is told on its own: the new OnChar line alone, whole.
expect_event "$mark" '.event == "insert" and .text == "OnChar: nChar=0x42  nFlags=0x30   character: B"' \
    "the changed OnChar line alone"

kill "$A11Y_LISTENER" 2>/dev/null || true
echo "PASS"
