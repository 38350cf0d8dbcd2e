#!/usr/bin/env bash
# The block caret on screen: after moving to column 3 of row 1, the cell the metrics give is
# filled with RGB(80, 0, 160) and the background around it is RGB(235, 235, 230), at every
# scale (the cell is then the scale times its size, in device pixels). Then scrolls by one
# column and by one row move the page's pixels by exactly that many cells and leave what a full
# repaint of the same state shows.
# e2e displays: scaled sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

# "Courier New" at cell height 20 is Liberation Mono: cells 11 logical pixels wide and 20 high,
# a gap of 4 below each row (20 / 8, raised to 4), margins of 4 pixels.
COL_PITCH=11 CHAR_HEIGHT=20 LINE_PITCH=24 MARGIN=4
BACKGROUND="235 235 230" CARET="80 0 160"

file="$E2E_OUT/grid.txt"
{
    printf 'first line\r\nsecond line\r\n'
    # Long, different rows below, for the scrolls.
    for i in $(seq 1 60); do
        printf 'row %02d:' "$i"
        for j in $(seq 1 12); do printf ' %02d-%02d.%s' "$i" "$j" "abcdefghij"; done
        printf '\r\n'
    done
} >"$file"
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
    [ "$(pixel "$shot" "$(dev 200)" "$y")" = "$BACKGROUND" ] && { view_top=$y; break; }
done
[ -n "$view_top" ] || fail "no background colour found in the window"
view_left=""
for ((x = 0; x < $(dev 40); x++)); do
    [ "$(pixel "$shot" "$x" $((view_top + 1)))" = "$BACKGROUND" ] && { view_left=$x; break; }
done
[ -n "$view_left" ] || fail "the view's left edge was not found"

# A cell's device pixels: from the rounded device position of its left (top) edge to that of
# the next cell's.
cell_x() { dev $((MARGIN + $1 * COL_PITCH)); }
cell_y() { dev $((MARGIN + $1 * LINE_PITCH)); }
left=$((view_left + $(cell_x 3)))
right=$((view_left + $(cell_x 4) - 1))
top=$((view_top + $(cell_y 1)))
bottom=$((view_top + $(dev $((MARGIN + LINE_PITCH + CHAR_HEIGHT))) - 1))
cw=$((right - left + 1)) ch=$((bottom - top + 1))
echo "view at $view_left,$view_top; caret cell at $left,$top, ${cw}x$ch device pixels"
# At a whole scale the cell is exactly the scale times its size: 22 x 40 at scale 2.
if [ "$(awk -v s="$E2E_SCALE" 'BEGIN { print (s == int(s)) }')" = 1 ]; then
    [ "$cw $ch" = "$((COL_PITCH * E2E_SCALE)) $((CHAR_HEIGHT * E2E_SCALE))" ] ||
        fail "the caret cell is ${cw}x$ch device pixels"
    inset=0
else
    # A fractional cell edge falls inside a device pixel, which then mixes both colours.
    inset=1
fi
# The corners of the cell are caret colour (the character inside is drawn in white), and the
# pixels just outside it are not.
for point in "$((left + inset)) $((top + inset))" "$((right - inset)) $((top + inset))" \
    "$((left + inset)) $((bottom - inset))" "$((right - inset)) $((bottom - inset))"; do
    # shellcheck disable=SC2086
    [ "$(pixel "$shot" $point)" = "$CARET" ] || fail "caret cell pixel $point is $(pixel "$shot" $point)"
done
[ "$(pixel "$shot" $((left + inset)) $((bottom + 1 + inset)))" = "$BACKGROUND" ] ||
    fail "the gap below the caret is not background"
[ "$(pixel "$shot" $((right + 1 + inset)) $((top - 2 - inset)))" = "$BACKGROUND" ] ||
    fail "the gap above the caret's row is not background"
# Most of the cell is caret colour; the rest is its white character.
cell=$(convert "$shot" -crop "$((cw - 2 * inset))x$((ch - 2 * inset))+$((left + inset))+$((top + inset))" \
    +repage -format '%c' histogram:info:)
caret=$(echo "$cell" | awk '/#5000A0/ { print $1 + 0 }')
white=$(echo "$cell" | awk '/#FFFFFF/ { print $1 + 0 }')
if [ $inset = 0 ]; then
    [ $((caret + white)) = $((cw * ch)) ] || fail "the caret cell holds other colours: $cell"
fi
[ "${caret:-0}" -gt $((cw * ch / 2)) ] || fail "the caret cell is not mostly caret colour: $cell"
[ "${white:-0}" -gt 0 ] || fail "the caret cell shows no character"

# The page: whole cells of the view, from the top-left margin.
view_w=$((width - view_left))
view_h=$(awk -v h="$height" -v t="$view_top" -v s="$E2E_SCALE" 'BEGIN { print int((h - t) / s) }')
page_cols=$(((view_w * 1000 / $(dev 1000) - MARGIN) / COL_PITCH))
page_rows=$(((view_h - MARGIN - 40) / LINE_PITCH)) # the status bar is below the view

# The view's cells (whole cells only, at the page's top-left) cut out of a screenshot.
page_of() { # shot out [dx dy]: the block of cells, shifted by dx columns and dy rows
    local x0=$((view_left + $(cell_x "${3:-0}"))) y0=$((view_top + $(cell_y "${4:-0}")))
    convert "$1" -crop "$(($(cell_x $((page_cols - 3))) - $(cell_x 0)))x$(($(cell_y $((page_rows - 3))) - $(cell_y 0)))+$x0+$y0" \
        +repage "$2"
}
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }

# The fewest cells whose pitch is a whole number of device pixels: the same text drawn that far
# apart is the same pixels (at scale 1.5 a column is 16.5 pixels: two columns are 33).
whole_cells() {
    awk -v p="$1" -v s="$E2E_SCALE" 'BEGIN { for (n = 1; n < 8 && p * s * n != int(p * s * n); n++); print n }'
}

# Each case: a name, the key that moves one cell, the key that comes back to the start of the
# row or the top of the text, and the cells' pitch.
scroll_cases=(
    "column|Right|Home|$COL_PITCH"
    "row|Down|ctrl+Home|$LINE_PITCH"
)
for case in "${scroll_cases[@]}"; do
    IFS='|' read -r name key back pitch <<<"$case"
    n=$(whole_cells "$pitch")
    # shellcheck disable=SC2046
    set -- $(for ((i = 0; i < n; i++)); do echo "$key"; done)
    shift="$n 0"
    [ "$name" = row ] && shift="0 $n"
    # To the last whole cell of the page, from its first row and column (row 3 of the text).
    keys ctrl+Home Down Down Down
    if [ "$name" = column ]; then
        # shellcheck disable=SC2046
        keys_fast $(for ((i = 1; i < page_cols; i++)); do echo Right; done)
    else
        # shellcheck disable=SC2046
        keys_fast $(for ((i = 4; i < page_rows; i++)); do echo Down; done)
    fi
    sleep 0.5
    settled_screenshot "$E2E_OUT/before-$name.png" "$WIN"
    scrolled=no
    for try in 1 2 3; do
        keys "$@"
        settled_screenshot "$E2E_OUT/after-$name.png" "$WIN"
        # shellcheck disable=SC2086
        page_of "$E2E_OUT/before-$name.png" "$E2E_OUT/before-$name-page.png" $shift
        page_of "$E2E_OUT/after-$name.png" "$E2E_OUT/after-$name-page.png"
        if same "$E2E_OUT/before-$name-page.png" "$E2E_OUT/after-$name-page.png"; then
            scrolled=yes
            break
        fi
        cp "$E2E_OUT/after-$name.png" "$E2E_OUT/before-$name.png"
    done
    [ $scrolled = yes ] || fail "scrolling by $n $name(s) did not move the page by $n cell(s)"
    # A full repaint of the same state (where the display can force one).
    if repaint_window "$WIN"; then
        settled_screenshot "$E2E_OUT/repainted-$name.png" "$WIN"
        page_of "$E2E_OUT/after-$name.png" "$E2E_OUT/after-$name-all.png"
        page_of "$E2E_OUT/repainted-$name.png" "$E2E_OUT/repainted-$name-all.png"
        same "$E2E_OUT/after-$name-all.png" "$E2E_OUT/repainted-$name-all.png" ||
            fail "after scrolling by $n $name(s) the page differs from its full repaint" \
                "($(compare -metric AE "$E2E_OUT/after-$name-all.png" "$E2E_OUT/repainted-$name-all.png" null: 2>&1 || true) pixels)"
        echo "after scrolling by $n $name(s) the page is what a full repaint draws"
    fi
    echo "scrolling by $n $name(s), one at a time: the page moved by $n cell(s)"
    keys "$back"
done
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
