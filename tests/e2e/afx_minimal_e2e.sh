#!/usr/bin/env bash
# The minimal program made of the framework's classes, in a real X server: its window with menu,
# toolbar and status bar, a menu opened from the keyboard, the toolbar toggled, Save As through
# the real file dialog, and Exit. Argument: the build folder.
# e2e displays: scaled sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/afx_common.sh"
printf 'Dear reader,\nthis is the minimal program.\n' >"$scratch/letter.txt"

start_display
launch_app "$E2E_OUT/program.log" "$E2E_OUT/program.log" "$program" "$scratch/letter.txt"
win=$(wait_window "letter.txt - AfxMinimal") || fail "the frame did not appear"
focus_window "$win"
sleep 0.5
screenshot "$E2E_OUT/afx_minimal_window.png" "$win"
echo "screenshot: $E2E_OUT/afx_minimal_window.png"

# The view's background below the toolbar (logical pixels, turned into the screenshot's).
read -r r g b <<<"$(pixel "$E2E_OUT/afx_minimal_window.png" "$(dev 300)" "$(dev 300)")"
[ "$r $g $b" = "250 250 240" ] || fail "view background is $r $g $b"

# Alt+V opens the View menu; T toggles the toolbar away: the view moves up to where it was.
read -r r0 g0 b0 <<<"$(pixel "$E2E_OUT/afx_minimal_window.png" "$(dev 30)" "$(dev 32)")"
keys alt+v
screenshot "$E2E_OUT/afx_view_menu.png"
keys t
settled_screenshot "$E2E_OUT/afx_no_toolbar.png" "$win"
read -r r g b <<<"$(pixel "$E2E_OUT/afx_no_toolbar.png" "$(dev 30)" "$(dev 32)")"
[ "$r $g $b" != "$r0 $g0 $b0" ] || fail "the toolbar did not go"

# Save As through the real file dialog; the framework's Save writes what Serialize writes.
# A busy machine (a sanitizer build) may open the menu after its key came: try again.
for try in 1 2 3; do
    keys alt+f
    sleep 0.5
    keys a
    wait_window "^Save As$" 5 >/dev/null && break
    [ "$try" = 3 ] && fail "the Save As dialog did not open"
    keys Escape Escape
done
screenshot "$E2E_OUT/afx_save_as.png"
type_text "$scratch/copy.txt" 20
keys Return
wait_window "copy.txt - AfxMinimal" >/dev/null || fail "Save As did not retitle the document"
cmp -s "$scratch/letter.txt" "$scratch/copy.txt" || fail "the copy differs"

# Exit ends the program.
keys alt+f
keys x
for _ in $(seq 1 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null && fail "Exit did not end the program"
wait "$APP_PID" || fail "the program ended with a failure"
APP_PID=
echo "PASS afx_minimal"
