#!/usr/bin/env bash
# Every switch of both programs' usage, run through the real binaries: right, wrong and missing
# values, both spellings of a value. A row either opens a window (its title is checked, then it
# is closed and the program must end with 0) or ends at once with its exit status and text; the
# rows that end at once run without any display, which they must not need. Every switch --help
# lists must have a row here and an entry in the program's man page. Then the switches handed
# to a running Quill by --shell-open. LANG=C.UTF-8: the file names and the Cyrillic below are
# UTF-8.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
export LANG=C.UTF-8
SOURCE=$(cd "$here/../.." && pwd)
MOTH="$BUILD/keymonitor/moth"
[ -x "$MOTH" ] || fail "no moth binary in $BUILD"
start_display

work="$E2E_OUT/files"
mkdir -p "$work"
cd "$work"
# "Привет" in UTF-8, and a file of plain ASCII.
printf '\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\r\n' >"$work/privet.txt"
printf 'plain\r\n' >"$work/plain.txt"
printf '\xf0\xd2\xc9\xd7\xc5\xd4\r\n' >"$work/koi8.txt" # "Привет" in KOI8-R
printf 'a file with a name like a switch\r\n' >"$work/--version"
rm -f "$work/new.txt" "$work/--print"

# program | arguments (one per ";", none when empty) | expected | what to find
#   expected "window": the main window's title must match the pattern (grep -E).
#   expected a number: the exit status; the pattern must be in what it printed (both streams),
#   and a file named after "file:" must exist afterwards.
rows=(
    "quill||window|^Noname - Quill\$"
    "quill|plain.txt|window|^$work/plain.txt - Quill\$"
    "quill|new.txt|window|^$work/new.txt - Quill\$"
    "quill|--;--print|window|^$work/--print - Quill\$"
    "quill|--encoding=utf-8;plain.txt|window|^$work/plain.txt \\(UTF-8\\) - Quill\$"
    "quill|--encoding;utf-8;plain.txt|window|^$work/plain.txt \\(UTF-8\\) - Quill\$"
    "quill|--encoding=UTF-8;privet.txt|window|^$work/privet.txt \\(UTF-8\\) - Quill\$"
    "quill|--encoding=cp1251;privet.txt|window|^$work/privet.txt - Quill\$"
    "quill|--encoding;cp1251;privet.txt|window|^$work/privet.txt - Quill\$"
    "quill|privet.txt|window|^$work/privet.txt \\(UTF-8\\) - Quill\$"
    "quill|--encoding=utf-8;new.txt|window|^$work/new.txt \\(UTF-8\\) - Quill\$"
    "quill|--encoding=utf-8;plain.txt|1|no display to show the window on"
    "quill|--encoding=koi8;plain.txt|2|quill: --encoding takes utf-8, cp1251, koi8-r, koi8-u, cp866, iso-8859-5, mac-cyrillic or utf-16, not koi8"
    "quill|--encoding;koi8;plain.txt|2|quill: --encoding takes utf-8, cp1251, koi8-r, koi8-u, cp866, iso-8859-5, mac-cyrillic or utf-16, not koi8"
    "quill|--encoding=;plain.txt|2|quill: --encoding needs utf-8, cp1251, koi8-r, koi8-u, cp866, iso-8859-5, mac-cyrillic or utf-16"
    "quill|--encoding|2|quill: --encoding needs utf-8, cp1251, koi8-r, koi8-u, cp866, iso-8859-5, mac-cyrillic or utf-16"
    "quill|--encoding;--print;plain.txt|2|quill: --encoding needs a value before --print"
    "quill|--encoding=utf-8;--print-to;privet.txt;utf8.pdf|0|file:utf8.pdf"
    "quill|--encoding=cp1251;--print-to;privet.txt;cp.pdf|0|file:cp.pdf"
    "quill|--print-to;plain.txt;out.pdf|0|file:out.pdf"
    "quill|--print-to=plain.txt;eq.pdf|0|file:eq.pdf"
    "quill|--print-to;plain.txt|2|quill: --print-to needs a printer"
    "quill|--print-to;missing.txt;none.pdf|1|missing.txt"
    "quill|--print;plain.txt|1|printer"
    "quill|--print|2|quill: --print needs a file name"
    "quill|--shell-open;plain.txt|window|^$work/plain.txt - Quill\$"
    "quill|--shell-open=plain.txt|window|^$work/plain.txt - Quill\$"
    "quill|--encoding=utf-8;--shell-open;plain.txt|window|^$work/plain.txt \\(UTF-8\\) - Quill\$"
    "quill|--shell-open|window|^Noname - Quill\$"
    "quill|--encoding=koi8-r;koi8.txt|window|^$work/koi8.txt \\(KOI8-R\\) - Quill\$"
    "quill|--encoding=CP866;plain.txt|window|^$work/plain.txt \\(CP866\\) - Quill\$"
    "quill|--desktop-entry;/opt/q/bin/quill|0|Exec=/opt/q/bin/quill --shell-open %f"
    "quill|--desktop-entry=/opt/q/bin/quill|0|Exec=/opt/q/bin/quill --shell-open %f"
    "quill|--desktop-entry|2|quill: --desktop-entry needs a program path"
    "quill|--desktop-entry;/opt/q;plain.txt|2|quill: --desktop-entry takes nothing else: plain.txt"
    "quill|--help|0|  --encoding=utf-8|cp1251|koi8-r|koi8-u|cp866|iso-8859-5|mac-cyrillic|utf-16"
    "quill|-h|0|Usage: quill [--encoding=utf-8|cp1251|koi8-r|koi8-u|cp866|iso-8859-5|mac-cyrillic|utf-16] [--line-ends=lf|crlf] [FILE]"
    "quill|--help=all|2|quill: --help takes no value"
    "quill|--help;--encoding=utf-8|2|quill: --help takes nothing else: --encoding"
    "quill|--version|0|Quill, Version 1.0"
    "quill|--version;plain.txt|2|quill: --version takes nothing else: plain.txt"
    "quill|--frobnicate|2|quill: unknown option --frobnicate"
    "quill|plain.txt;privet.txt|2|quill: only one file can be named: privet.txt"
    "quill|--line-ends=lf;plain.txt|window|^$work/plain.txt - Quill\$"
    "quill|--line-ends;CRLF;plain.txt|window|^$work/plain.txt - Quill\$"
    "quill|--line-ends=cr;plain.txt|2|quill: --line-ends takes lf or crlf, not cr"

    "moth||window|^Untitled - Moth\$"
    "moth|plain.txt|window|^plain.txt - Moth\$"
    "moth|--;--version|window|^--version - Moth\$"
    "moth|--shell-open;plain.txt|window|^plain.txt - Moth\$"
    "moth|--shell-open|window|^Untitled - Moth\$"
    "moth|--print-to;plain.txt;moth.pdf|0|file:moth.pdf"
    "moth|--print-to;plain.txt|2|moth: --print-to needs a printer"
    "moth|--print;plain.txt|1|printer"
    "moth|--print|2|moth: --print needs a file name"
    "moth|--desktop-entry;/opt/m/bin/moth|0|Exec=/opt/m/bin/moth --shell-open %f"
    "moth|--desktop-entry|2|moth: --desktop-entry needs a program path"
    "moth|--help|0|Usage: moth [FILE]"
    "moth|--help=x|2|moth: --help takes no value"
    "moth|--version|0|Moth, Version 1.0"
    "moth|--version;plain.txt|2|moth: --version takes nothing else: plain.txt"
    "moth|--print-to;plain.txt;x.pdf;--version|2|moth: --version takes nothing else: --print-to"
    "moth|--encoding=utf-8;plain.txt|2|moth: unknown option --encoding"
    "moth|plain.txt;privet.txt|2|moth: only one file can be named: privet.txt"
)

binary() { if [ "$1" = quill ]; then echo "$QUILL"; else echo "$MOTH"; fi; }

echo "== Every switch of the usage has a row here and is in the man page"
for program in quill moth; do
    page="$SOURCE/editor/app/quill.1"
    [ "$program" = moth ] && page="$SOURCE/keymonitor/moth.1"
    switches=$(env -u DISPLAY -u WAYLAND_DISPLAY "$(binary "$program")" --help |
        grep -oE -- '(^|[ [|])--[a-z][a-z-]*' | grep -oE -- '--[a-z-]+' | sort -u)
    [ -n "$switches" ] || fail "$program --help lists no switches"
    for switch in $switches; do
        found=
        for row in "${rows[@]}"; do
            IFS='|' read -r who args _ <<<"$row"
            [ "$who" = "$program" ] || continue
            case ";$args;" in *";$switch;"* | *";$switch="*) found=1 ;; esac
        done
        [ -n "$found" ] || fail "$program: no row runs $switch"
        grep -qF -- "$(sed 's/-/\\-/g' <<<"$switch")" "$page" ||
            fail "$program: $switch is not in $(basename "$page")"
    done
done

echo "== Each row through the real binary"
for row in "${rows[@]}"; do
    IFS='|' read -r program args expected pattern <<<"$row"
    # The pattern may hold "|" itself: it is the rest of the row.
    pattern=${row#"$program|$args|$expected|"}
    arguments=()
    if [ -n "$args" ]; then IFS=';' read -r -a arguments <<<"$args"; fi
    what="$program ${arguments[*]:-}"
    echo "-- $what"
    if [ "$expected" = window ]; then
        launch_app "$E2E_OUT/row.out" "$E2E_OUT/row.err" "$(binary "$program")" "${arguments[@]}"
        title=" - ${program^}\$"
        WIN=$(wait_window "$title") || fail "$what: no window: $(cat "$E2E_OUT/row.err")"
        # The title names the file once it is read, after the window is up.
        for _ in $(seq 1 50); do
            window_name "$WIN" | grep -qE -- "$pattern" && break
            sleep 0.1
        done
        window_name "$WIN" | grep -qE -- "$pattern" ||
            fail "$what: the title is '$(window_name "$WIN")', not /$pattern/"
        [ -z "$(find_dialogs "^${program^}\$")" ] || fail "$what: a message box came up"
        close_window "$WIN"
        wait_exit "$APP_PID" 20 || fail "$what: did not end when its window was closed"
        [ "$EXIT_CODE" = 0 ] || fail "$what: ended with $EXIT_CODE: $(cat "$E2E_OUT/row.err")"
    else
        code=0
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 \
            "$(binary "$program")" "${arguments[@]}" >"$E2E_OUT/row.out" 2>&1 || code=$?
        [ "$code" = "$expected" ] ||
            fail "$what: exit status $code, not $expected: $(head -5 "$E2E_OUT/row.out")"
        if [ "${pattern#file:}" != "$pattern" ]; then
            [ -s "${pattern#file:}" ] || fail "$what: no ${pattern#file:}"
        else
            grep -qF -- "$pattern" "$E2E_OUT/row.out" ||
                fail "$what: printed $(head -5 "$E2E_OUT/row.out"), without '$pattern'"
        fi
    fi
done
[ ! -e "$work/new.txt" ] && [ ! -e "$work/--print" ] || fail "a start wrote a file of its own"

echo "== The encoding asked for is the one printed"
pdftotext utf8.pdf - | grep -q "Привет" || fail "--encoding=utf-8 did not print the UTF-8 text"
pdftotext cp.pdf - | grep -q "Привет" && fail "--encoding=cp1251 printed the file as UTF-8"

echo "== Switches handed to a running Quill with --shell-open act as on its command line"
start_quill "$work/plain.txt"
shell_open() {
    "$QUILL" "$@" || fail "quill $* failed"
    local name=$1
    for _ in $(seq 1 50); do
        window_name "$WIN" | grep -qE -- "$SHELL_TITLE" && return 0
        sleep 0.1
    done
    fail "after quill $*, the running Quill's title is '$(window_name "$WIN")', not /$SHELL_TITLE/"
}
SHELL_TITLE="^$work/privet.txt - Quill\$"
shell_open --encoding=cp1251 --shell-open "$work/privet.txt"
SHELL_TITLE="^$work/privet.txt \\(UTF-8\\) - Quill\$"
shell_open --encoding utf-8 --shell-open "$work/privet.txt"
SHELL_TITLE="^$work/plain.txt \\(UTF-8\\) - Quill\$"
shell_open --shell-open=plain.txt --encoding=utf-8
SHELL_TITLE="^$work/new.txt - Quill\$"
shell_open --shell-open new.txt
[ -z "$(find_dialogs '^Quill$')" ] || fail "a missing file handed over got a message"
[ "$(count_windows ' - Quill$')" = 1 ] || fail "a second window appeared"
focus_window "$WIN"
type_text 'Ж'
keys ctrl+s
wait_for_bytes "$work/new.txt" '\xc6\r\n' || fail "the handed-over new text was not saved there: $(hex "$work/new.txt")"
SHELL_TITLE="^$work/new-utf8.txt \\(UTF-8\\) - Quill\$"
shell_open --encoding=utf-8 --shell-open new-utf8.txt
focus_window "$WIN"
type_text 'Ж'
keys ctrl+s
wait_for_bytes "$work/new-utf8.txt" '\xd0\x96\r\n' || fail "the handed-over UTF-8 text was not saved as UTF-8: $(hex "$work/new-utf8.txt")"
if "$QUILL" --encoding=koi8 --shell-open "$work/plain.txt" 2>"$E2E_OUT/bad-shell.err"; then
    fail "a wrong encoding was handed over"
fi
window_name "$WIN" | grep -qF "new-utf8.txt" || fail "a wrong command line changed the running Quill"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
