#!/usr/bin/env bash
# Quill's start-up paths: no file, a file, --version and --help, the shell's open request handed
# to the running Quill, and the print switches.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

echo "== --version and --help answer without a display and touch nothing"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$QUILL" --version) || fail "--version failed"
[ "$out" = "$(printf 'Quill, Version 1.0\n1.0.0.1')" ] || fail "--version printed: $out"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$QUILL" --help | grep -q -- "--shell-open" || fail "--help does not list the switches"
[ ! -e "$XDG_DATA_HOME/applications" ] || fail "--version or --help wrote a desktop entry"
for switch in --version --help; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR "$QUILL" "$switch" >/dev/null 2>"$E2E_OUT/text-only.err" ||
        fail "$switch failed without a runtime folder"
    [ ! -s "$E2E_OUT/text-only.err" ] || fail "$switch wrote to the standard error: $(cat "$E2E_OUT/text-only.err")"
done
if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR "$QUILL" -dash.txt 2>"$E2E_OUT/bad-switch.err"; then
    fail "a bad switch reported success"
fi
head -1 "$E2E_OUT/bad-switch.err" | grep -qx "quill: unknown option -dash.txt" ||
    fail "a bad switch said: $(head -1 "$E2E_OUT/bad-switch.err")"

echo "== No file: a new document, and the document type registered"
start_quill
[ "$(window_name "$WIN")" = "Noname - Quill" ] || fail "caption: $(window_name "$WIN")"
entry="$XDG_DATA_HOME/applications/quill.desktop"
# Written once the program is up.
for _ in $(seq 1 50); do
    [ -f "$entry" ] && break
    sleep 0.1
done
[ -f "$entry" ] || fail "no desktop entry in the user's data folder"
grep -q '^MimeType=text/plain;' "$entry" || fail "the desktop entry does not take text files"
desktop-file-validate "$entry" || fail "the registered desktop entry is not valid"
screenshot "$E2E_OUT/noname.png" "$WIN"
keys ctrl+q
expect_clean_exit "Control+Q"

echo "== A file: opened, captioned with its full path"
file="$E2E_OUT/start.txt"
printf 'opened at start\r\n' >"$file"
start_quill "$file"
caption=$(window_name "$WIN")
[ "$caption" = "$file - Quill" ] || fail "caption: $caption"

echo "== The shell's open request goes to the running Quill"
second="$E2E_OUT/second.txt"
printf 'handed over\r\n' >"$second"
"$QUILL" --shell-open "$second" || fail "--shell-open failed"
for _ in $(seq 1 50); do
    window_name "$WIN" | grep -qF "second.txt" && break
    sleep 0.1
done
window_name "$WIN" | grep -qF "second.txt" || fail "the running Quill did not open it"
[ "$(count_windows ' - Quill$')" = 1 ] || fail "a second window appeared"
focus_window "$WIN"
keys End
type_text '!'
keys ctrl+s
wait_for_bytes "$second" 'handed over!\r\n' || fail "the handed-over file was not edited"
keys ctrl+q
expect_clean_exit "Control+Q"

echo "== The print switches"
pdf="$E2E_OUT/printed.pdf"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$QUILL" --print-to "$file" "$pdf" || fail "--print-to failed"
pdftotext -layout "$pdf" - | grep -q "opened at start" || fail "the PDF does not hold the text"
if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$QUILL" --print "$file" 2>"$E2E_OUT/print.err"; then
    fail "--print reported success with no printer"
fi
[ -s "$E2E_OUT/print.err" ] || fail "--print failed without a message"

echo "== A long text prints whole, on several pages"
long="$E2E_OUT/long.txt"
: >"$long"
for i in $(seq 1 121); do
    if [ $((i % 10)) = 0 ]; then
        printf 'Line %d long:%s\r\n' "$i" "$(printf ' word%d' $(seq 1 40))" >>"$long"
    else
        printf 'Line %d\r\n' "$i" >>"$long"
    fi
done
env -u DISPLAY -u QT_QPA_PLATFORM "$QUILL" --print-to "$long" "$pdf" || fail "--print-to of the long text failed"
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
[ "$pages" -ge 2 ] || fail "121 lines printed on $pages page(s)"
printed=$(pdftotext -layout "$pdf" -)
for i in 1 61 121; do
    grep -qx "Line $i" <<<"$printed" || fail "line $i is not printed"
done
tr -d ' \n' <<<"$printed" | grep -q 'word39word40' || fail "a long line lost its end"

echo "== The print switches never wait in a dialog, with a display or without"
for display in "${DISPLAY:-${WAYLAND_DISPLAY:-}}" ""; do
    set +e
    if [ -n "$display" ]; then
        timeout 20 "$QUILL" --print-to "$E2E_OUT/missing.txt" "$E2E_OUT/none.pdf" 2>"$E2E_OUT/missing.err"
    else
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$QUILL" --print-to \
            "$E2E_OUT/missing.txt" "$E2E_OUT/none.pdf" \
            2>"$E2E_OUT/missing.err"
    fi
    code=$?
    set -e
    [ "$code" != 124 ] || fail "--print-to of a missing file waited (display '$display')"
    [ "$code" != 0 ] || fail "--print-to of a missing file succeeded (display '$display')"
    grep -q "missing.txt" "$E2E_OUT/missing.err" || fail "no message on the standard error: $(cat "$E2E_OUT/missing.err")"
    [ ! -e "$E2E_OUT/none.pdf" ] || fail "a PDF was written for a missing file"
done
echo "PASS"
