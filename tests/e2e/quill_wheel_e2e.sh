#!/usr/bin/env bash
# The mouse wheel moves Quill's page and leaves its caret: two notches down (six rows at the
# desktop's three lines a notch) and one to the right (three columns), then a click on the
# page's first cell lands on the row and column the wheel brought there, and the letter typed
# there is where the saved bytes say. A notch back up with the caret off the page moves the page
# only. LANG=C.
# e2e displays: scaled sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display
export LANG=C LC_ALL=C

LINE_PITCH=24 COL_PITCH=11 MARGIN=4
BACKGROUND="235 235 230"
file="$E2E_OUT/rows.txt"
for i in $(seq 0 59); do printf 'row%02d abcdef\r\n' "$i"; done >"$file"
start_quill "$file"
sleep 0.5

# The view's top-left corner: the first background pixel down the window at x 200, then across.
shot="$E2E_OUT/before.png"
settled_screenshot "$shot" "$WIN"
read -r _ height < <(identify -format '%w %h\n' "$shot")
view_top=""
for ((y = 0; y < height; y++)); do
    [ "$(pixel "$shot" "$(dev 200)" "$y")" = "$BACKGROUND" ] && { view_top=$y; break; }
done
[ -n "$view_top" ] || fail "no background colour found in the window"
view_left=0
for ((x = 0; x < $(dev 40); x++)); do
    [ "$(pixel "$shot" "$x" $((view_top + 1)))" = "$BACKGROUND" ] && { view_left=$x; break; }
done
# The middle of the page's first cell, in logical pixels of the window.
first_x=$(($(logical "$view_left") + MARGIN + COL_PITCH / 2))
first_y=$(($(logical "$view_top") + MARGIN + LINE_PITCH / 2))

wheel_window "$WIN" 300 200 2 1
click_window "$WIN" "$first_x" "$first_y"
type_text 'X'
# The caret is now at column 4 of row 6; the page goes back up three rows and leaves it there.
wheel_window "$WIN" 300 200 -1 0
type_text 'Y'
keys ctrl+s
expected=""
for i in $(seq 0 59); do
    line=$(printf 'row%02d abcdef' "$i")
    [ "$i" = 6 ] && line="rowXY06 abcdef"
    expected+="$line\r\n"
done
wait_for_bytes "$file" "$expected" ||
    fail "saved bytes differ: $(od -c "$file" | sed -n 1,12p)"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
