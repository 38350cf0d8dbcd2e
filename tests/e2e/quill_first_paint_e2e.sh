#!/usr/bin/env bash
# Quill's first picture with no key pressed, on every display (weston takes no keys): the window
# maps and paints its view, the text and the block caret, whose cell is the scale times its
# 11 x 20 logical pixels; a file handed over from the command line (--shell-open) is shown by
# the running Quill, and Quill ends cleanly on SIGTERM with nothing changed.
# e2e displays: scaled sway weston
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

CARET="#5000A0" BACKGROUND="235 235 230"

# Waits until a screenshot of the whole screen shows the caret; keeps it as $1.
wait_painted() {
    local shot=$1 i
    for i in $(seq 1 100); do
        if screenshot "$shot" 2>/dev/null &&
            [ "$(convert "$shot" -fill black +opaque "$CARET" -fill white -opaque "$CARET" \
                -format '%[fx:mean > 0]' info:)" = 1 ]; then
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# The caret's box in a screenshot: "WIDTH HEIGHT X Y" in device pixels, of the largest patch of
# caret colour (the program's icon in a title bar has some too).
caret_box() {
    convert "$1" -fill black +opaque "$CARET" -fill white -opaque "$CARET" \
        -define connected-components:verbose=true -connected-components 8 null: |
        awk '$NF ~ /255,255,255|gray\(255\)/ && $4 + 0 > best { best = $4 + 0; box = $2 }
             END { split(box, p, /[x+]/); print p[1], p[2], p[3], p[4] }'
}

file="$E2E_OUT/first.txt"
printf 'hello\r\nsecond row\r\n' >"$file"
"$QUILL" "$file" >"$E2E_OUT/quill.out" 2>"$E2E_OUT/quill.err" &
APP_PID=$!
wait_painted "$E2E_OUT/first.png" || fail "no caret painted: $(cat "$E2E_OUT/quill.err")"
settled_screenshot "$E2E_OUT/first.png"
read -r cw ch cx cy < <(caret_box "$E2E_OUT/first.png")
echo "caret cell ${cw}x$ch at $cx,$cy"
if [ "$(awk -v s="$E2E_SCALE" 'BEGIN { print (s == int(s)) }')" = 1 ]; then
    [ "$cw $ch" = "$(dev 11) $(dev 20)" ] || fail "the caret cell is ${cw}x$ch device pixels"
fi
# The view's background beside the caret, and the text's dark pixels in the first row.
[ "$(pixel "$E2E_OUT/first.png" $((cx + cw + $(dev 80))) $((cy + ch / 2)))" = "$BACKGROUND" ] ||
    fail "no view background beside the caret"
row=$(convert "$E2E_OUT/first.png" -crop "$(dev 60)x${ch}+$((cx + cw))+$cy" +repage \
    -threshold 30% -negate -format '%[fx:mean * w * h]' info:)
[ "${row%.*}" -gt 20 ] || fail "the first row shows no text ($row dark pixels)"

echo "== A file handed over on the command line"
second="$E2E_OUT/second.txt"
printf 'a much longer first row than before\r\n' >"$second"
"$QUILL" --shell-open "$second" || fail "--shell-open failed"
changed=no
for _ in $(seq 1 50); do
    screenshot "$E2E_OUT/second.png"
    convert "$E2E_OUT/second.png" -crop "$(dev 300)x${ch}+$cx+$cy" +repage "$E2E_OUT/second-row.png"
    convert "$E2E_OUT/first.png" -crop "$(dev 300)x${ch}+$cx+$cy" +repage "$E2E_OUT/first-row.png"
    if [ "$(compare -metric AE "$E2E_OUT/first-row.png" "$E2E_OUT/second-row.png" null: 2>&1 || true)" != 0 ]; then
        changed=yes
        break
    fi
    sleep 0.2
done
[ $changed = yes ] || fail "the running Quill did not show the handed-over file"
kill -0 "$APP_PID" 2>/dev/null || fail "Quill ended"

echo "== SIGTERM ends Quill and leaves the files as they were"
kill -TERM "$APP_PID"
wait_exit "$APP_PID" 20 || fail "Quill did not end on SIGTERM"
[ "$(hex "$file")" = "$(printf 'hello\r\nsecond row\r\n' | od -An -tx1 -v | tr -d ' \n')" ] ||
    fail "the first file changed"
[ "$(hex "$second")" = "$(printf 'a much longer first row than before\r\n' | od -An -tx1 -v | tr -d ' \n')" ] ||
    fail "the handed-over file changed"
echo "Quill ended with $EXIT_CODE on SIGTERM"
echo "PASS"
