#!/usr/bin/env bash
# A UTF-8 text edited with real keys: Russian typed with the Russian layout goes into the file
# as UTF-8, beside the lines that were there; and a code page 1251 file stays code page 1251.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

file="$E2E_OUT/notes.txt"
printf '\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n' >"$file" # "Привет", LF
start_quill "$file"
# The encoding is in the title.
window_name "$WIN" | grep -qF "notes.txt (UTF-8)" || fail "no encoding in the title: $(window_name "$WIN")"

keys ctrl+End
set_layout ru
keys 0x6cd 0x6c9 0x6d2 space 0x6c4 0x6c1 # Cyrillic em, i, er, then de, a: "мир да"
set_layout us
keys ctrl+s
wait_for_bytes "$file" '\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\r\n\xd0\xbc\xd0\xb8\xd1\x80 \xd0\xb4\xd0\xb0\r\n' ||
    fail "saved bytes differ: $(od -c "$file" | head -20)"
keys ctrl+q
expect_clean_exit "Control+Q"

# The same keys into a code page 1251 text give code page 1251 bytes.
old="$E2E_OUT/old.txt"
printf '\xcf\xf0\xe8\xe2\xe5\xf2\r\n' >"$old"
start_quill "$old"
keys ctrl+End
set_layout ru
keys 0x6cd 0x6c9 0x6d2
set_layout us
keys ctrl+s
wait_for_bytes "$old" '\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0\r\n' ||
    fail "saved bytes differ: $(od -c "$old" | head -20)"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
