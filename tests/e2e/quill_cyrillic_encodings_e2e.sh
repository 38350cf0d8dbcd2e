#!/usr/bin/env bash
# The other Cyrillic encodings through the real binary: a KOI8-R file named with
# --encoding=koi8-r takes Russian typed on the Russian layout and is saved as KOI8-R with its
# LF line ends; a UTF-16 file is found by its mark and saved back in UTF-16 with its mark; a
# KOI8-R file opened as code page 1251 is read again as KOI8-R through File > Reopen with
# Encoding, by its mnemonics, and what is typed then is saved as KOI8-R.
# LANG=C: the lines are code page 1251 bytes.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
export LANG=C
start_display

# Waits until the main window's title holds the text.
wait_title() {
    local i
    for i in $(seq 1 100); do
        window_name "$WIN" 2>/dev/null | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "the title never held \"$1\": $(window_name "$WIN")"
}

koi8="$E2E_OUT/koi8.txt"
printf '\xf0\xd2\xc9\xd7\xc5\xd4\n' >"$koi8" # "Привет" in KOI8-R, LF
start_quill --encoding=koi8-r "$koi8"
wait_title "koi8.txt (KOI8-R)"
keys ctrl+End
set_layout ru
keys 0x6cd 0x6c9 0x6d2 # Cyrillic em, i, er: "мир"
set_layout us
keys ctrl+s
wait_for_bytes "$koi8" '\xf0\xd2\xc9\xd7\xc5\xd4\n\xcd\xc9\xd2\n' ||
    fail "saved bytes differ: $(od -c "$koi8" | head -20)"
keys ctrl+q
expect_clean_exit "Control+Q"

utf16="$E2E_OUT/utf16.txt"
printf '\xff\xfe\x1f\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04\r\x00\n\x00' >"$utf16"
start_quill "$utf16"
wait_title "utf16.txt (UTF-16 LE)"
keys ctrl+End
set_layout ru
keys 0x6cd # "м"
set_layout us
keys ctrl+s
wait_for_bytes "$utf16" '\xff\xfe\x1f\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04\r\x00\n\x00\x3c\x04\r\x00\n\x00' ||
    fail "saved bytes differ: $(od -c "$utf16" | head -20)"
keys ctrl+q
expect_clean_exit "Control+Q"
reopened="$E2E_OUT/reopened.txt"
printf '\xf0\xd2\xc9\xd7\xc5\xd4\n' >"$reopened"
start_quill "$reopened"
window_name "$WIN" | grep -qF "reopened.txt (" && fail "a KOI8-R file was taken for more than its bytes"
keys alt+f e k # File, Reopen with Encoding, KOI8-R
wait_title "reopened.txt (KOI8-R)"
keys ctrl+End
set_layout ru
keys 0x6c4 0x6c1 # Cyrillic de, a: "да"
set_layout us
keys ctrl+s
wait_for_bytes "$reopened" '\xf0\xd2\xc9\xd7\xc5\xd4\n\xc4\xc1\n' ||
    fail "saved bytes differ: $(od -c "$reopened" | head -20)"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
