#!/usr/bin/env bash
# The block caret on screen: after moving to column 3 of row 1, the cell the metrics give is
# filled with RGB(80, 0, 160) and the background around it is RGB(235, 235, 230).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_xvfb

# "Courier New" at cell height 20 is Liberation Mono: cells 11 pixels wide and 20 high, a gap
# of 4 below each row (20 / 8, raised to 4), margins of 4 pixels.
COL_PITCH=11 CHAR_HEIGHT=20 LINE_PITCH=24 MARGIN=4

file="$E2E_OUT/grid.txt"
printf 'first line\r\nsecond line\r\n' >"$file"
start_quill "$file"
keys Down Right Right Right
sleep 0.5
shot="$E2E_OUT/caret.png"
settled_screenshot "$shot" "$WIN"

# The view's client area is the block of background colour below the toolbar: its top-left
# pixel is the first background pixel down the window's left part, then the first across.
read -r width height < <(identify -format '%w %h\n' "$shot")
view_top=""
for ((y = 0; y < height; y++)); do
    [ "$(pixel "$shot" 200 "$y")" = "235 235 230" ] && { view_top=$y; break; }
done
[ -n "$view_top" ] || fail "no background colour found in the window"
view_left=""
for ((x = 0; x < 40; x++)); do
    [ "$(pixel "$shot" "$x" $((view_top + 1)))" = "235 235 230" ] && { view_left=$x; break; }
done
[ -n "$view_left" ] || fail "the view's left edge was not found"

left=$((view_left + MARGIN + 3 * COL_PITCH))
top=$((view_top + MARGIN + 1 * LINE_PITCH))
echo "view at $view_left,$view_top; caret cell at $left,$top"
# The corners of the cell are caret colour (the character inside is drawn in white), and the
# pixels just outside it are not.
for point in "$left $top" "$((left + COL_PITCH - 1)) $top" "$left $((top + CHAR_HEIGHT - 1))" \
    "$((left + COL_PITCH - 1)) $((top + CHAR_HEIGHT - 1))"; do
    [ "$(pixel "$shot" $point)" = "80 0 160" ] || fail "caret cell pixel $point is $(pixel "$shot" $point)"
done
[ "$(pixel "$shot" $left $((top + CHAR_HEIGHT)))" = "235 235 230" ] ||
    fail "the gap below the caret is not background"
[ "$(pixel "$shot" $((left + COL_PITCH)) $((top - 2)))" = "235 235 230" ] ||
    fail "the gap above the caret's row is not background"
# Most of the cell is caret colour; the rest is its white character.
cell=$(convert "$shot" -crop "${COL_PITCH}x${CHAR_HEIGHT}+$left+$top" +repage -format '%c' histogram:info:)
caret=$(echo "$cell" | awk '/#5000A0/ { print $1 + 0 }')
white=$(echo "$cell" | awk '/#FFFFFF/ { print $1 + 0 }')
[ $((caret + white)) = $((COL_PITCH * CHAR_HEIGHT)) ] || fail "the caret cell holds other colours: $cell"
[ "${white:-0}" -gt 0 ] || fail "the caret cell shows no character"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
