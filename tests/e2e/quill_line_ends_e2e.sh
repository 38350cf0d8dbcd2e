#!/usr/bin/env bash
# A file's line ends and the locale's encoding, in the real program with real keys: a shell
# script saved after an edit keeps its LF line ends and still runs; Save As in the real file
# dialog writes the type chosen ("Text files in UTF-8, LF line ends"); --line-ends=lf saves the
# file named with it with LF; Russian typed into a new text is written in the locale's
# encoding: code page 1251 under C, UTF-8 under C.UTF-8 (and under ru_RU.CP1251 and
# ru_RU.UTF-8, made here when the system's locale sources are there).
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

# An executable script: edited and saved, it runs as before.
script="$E2E_OUT/hello.sh"
printf '#!/bin/sh\necho hello\n' >"$script"
chmod +x "$script"
start_quill "$script"
keys ctrl+End
type_text "echo again" 20
keys ctrl+s
wait_for_bytes "$script" '#!/bin/sh\necho hello\necho again\n' ||
    fail "the script was saved as: $(od -c "$script" | head -20)"
[ "$("$script")" = "$(printf 'hello\nagain')" ] || fail "the saved script does not run"

keys ctrl+q
expect_clean_exit "Control+Q"
old="$E2E_OUT/old.txt"
printf '\xcf\xf0\xe8\xe2\xe5\xf2\r\nb\r\n' >"$old"
start_quill "$old"
# Save As with the fourth type of file.
save_as "$E2E_OUT/utf8-lf.txt" Down Down Down
wait_for_bytes "$E2E_OUT/utf8-lf.txt" '\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\nb\n' ||
    fail "Save As UTF-8 with LF wrote: $(od -c "$E2E_OUT/utf8-lf.txt" | head -20)"
keys ctrl+q
expect_clean_exit "Control+Q"

# Locales: the system's own, and those made here from the locale sources.
export LOCPATH="$E2E_OUT/locales"
mkdir -p "$LOCPATH"
for made in ru_RU.CP1251:CP1251 ru_RU.UTF-8:UTF-8; do
    localedef -i ru_RU -f "${made#*:}" "$LOCPATH/${made%%:*}" >/dev/null 2>&1 || true
done
# Russian typed into a new text, saved under the name given.
new_text_in() {
    local locale=$1 path=$2
    # The character set is the locale's; the messages stay English, to find the dialogs by.
    local all=$LC_ALL
    unset LC_ALL
    LC_CTYPE=$locale start_quill
    export LC_ALL=$all
    set_layout ru
    keys 0x6cd 0x6c9 0x6d2 # Cyrillic em, i, er: "мир"
    set_layout us
    keys ctrl+s
    dialog=$(wait_window "^Save a text$") || fail "$locale: no Save As dialog"
    focus_window "$dialog"
    sleep 0.3
    type_text "$path" 20
    keys Return
    wait_window_gone "^Save a text$" || fail "$locale: the Save As dialog stayed"
}
checked=0
for row in 'C:\xec\xe8\xf0\r\n' 'C.UTF-8:\xd0\xbc\xd0\xb8\xd1\x80\r\n' \
    'ru_RU.CP1251:\xec\xe8\xf0\r\n' 'ru_RU.UTF-8:\xd0\xbc\xd0\xb8\xd1\x80\r\n'; do
    locale=${row%%:*}
    if [ "$locale" != C ] && [ "$locale" != C.UTF-8 ] &&
        ! LC_ALL=$locale locale charmap 2>/dev/null | grep -q .; then
        echo "no $locale here: not checked"
        continue
    fi
    out="$E2E_OUT/new-$locale.txt"
    new_text_in "$locale" "$out"
    wait_for_bytes "$out" "${row#*:}" || fail "under $locale the new text was saved as: $(od -c "$out" | head)"
    keys ctrl+q
    expect_clean_exit "Control+Q ($locale)"
    checked=$((checked + 1))
done
[ $checked -ge 2 ] || fail "only $checked locales checked"

# --line-ends=lf for a CR LF file.
crlf="$E2E_OUT/crlf.txt"
printf 'one\r\ntwo\r\n' >"$crlf"
start_quill --line-ends=lf "$crlf"
sleep 0.5
keys End
type_text "!" 20
keys ctrl+s
wait_for_bytes "$crlf" 'one!\ntwo\n' || fail "--line-ends=lf saved: $(od -c "$crlf" | head -20)"
keys ctrl+q
expect_clean_exit "Control+Q"

echo "PASS"
