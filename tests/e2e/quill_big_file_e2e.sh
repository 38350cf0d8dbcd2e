#!/usr/bin/env bash
# A big file named on the command line: the window is mapped and painted before the text is
# read, the text then appears, and Escape during the load keeps the new, empty text.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_xvfb

big="$E2E_OUT/big.txt"
# Lines of letters parted by lone CRs, which stay in the text: every other byte needs a
# decision, so 200 MB take the reader long enough to watch.
head -c 200M < <(yes $'a\rb\rc\rd\re\rf\rg\rh\ri\rj\rk\rl\rm\rn\ro\rp\rq\rr\rs\rt\ru\rv\rw\rx\ry\rz\r') >"$big"
# On every core the load would be over before it could be watched: Quill gets one, the first
# this script may use, and reads on one thread.
one_core=(taskset -c "$(awk '/^Cpus_allowed_list/ { split($2, c, "[,-]"); print c[1] }' /proc/self/status)")

echo "== The window is painted before the big text is read, then the text appears"
launch_app "$E2E_OUT/quill.out" "$E2E_OUT/quill.err" "${one_core[@]}" "$QUILL" "$big"
WIN=$(wait_window "^Noname - Quill$") || fail "no window before the load: $(cat "$E2E_OUT/quill.err")"
screenshot "$E2E_OUT/before-load.png" "$WIN"
loaded_at_shot=$(xdotool getwindowname "$WIN")
# Rows below the first hold nothing but the view's background (235, 235, 230): the window was
# painted, with the empty text. Once the big text is in, they hold its lines.
region=$(convert "$E2E_OUT/before-load.png" -crop 400x150+10+200 +repage -unique-colors \
    -format '%w %[fx:int(255*p{0,0}.r)] %[fx:int(255*p{0,0}.g)] %[fx:int(255*p{0,0}.b)]' info:)
[ "$region" = "1 235 235 230" ] || fail "the window showed no painted empty text before the load ($region, $loaded_at_shot)"
for _ in $(seq 1 200); do
    xdotool getwindowname "$WIN" | grep -qF "big.txt" && break
    sleep 0.1
done
[ "$(xdotool getwindowname "$WIN")" = "$big - Quill" ] || fail "the text did not appear: $(xdotool getwindowname "$WIN")"
focus_window "$WIN"
keys ctrl+q
expect_clean_exit "Control+Q"

echo "== Escape during the load keeps the new, empty text"
launch_app "$E2E_OUT/quill.out" "$E2E_OUT/quill.err" "${one_core[@]}" "$QUILL" "$big"
WIN=$(wait_window "^Noname - Quill$") || fail "no window before the load"
# The load starts as soon as the window has painted; an Escape pressed while it runs waits
# until the progress shows (0.3 s in) and stops it. One pressed before would be a key for the
# empty text instead.
xdotool windowfocus "$WIN" >/dev/null 2>&1 || true
sleep 0.1
xdotool key Escape
sleep 2
[ "$(xdotool getwindowname "$WIN")" = "Noname - Quill" ] || fail "Escape did not stop the load: $(xdotool getwindowname "$WIN")"
kill -0 "$APP_PID" || fail "Quill ended"
focus_window "$WIN"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
