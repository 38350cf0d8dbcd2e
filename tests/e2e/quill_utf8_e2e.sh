#!/usr/bin/env bash
# A UTF-8 text edited with real keys: Russian typed with the Russian layout goes into the file
# as UTF-8, beside the lines that were there; a code page 1251 file stays code page 1251, and
# Save As in the real file dialog, with its type of file chosen, turns it into UTF-8 and back.
# e2e displays: scaled sway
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
# Its LF line ends stay.
wait_for_bytes "$file" '\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\n\xd0\xbc\xd0\xb8\xd1\x80 \xd0\xb4\xd0\xb0\n' ||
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

# Save As with the second type of file, "Text files in UTF-8" (after the name, Tab reaches the
# type list, save_as), then back with the first: the original bytes again.
save_as "$E2E_OUT/new.txt" Down
wait_for_bytes "$E2E_OUT/new.txt" '\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\r\n\xd0\xbc\xd0\xb8\xd1\x80\r\n' ||
    fail "Save As UTF-8 wrote: $(od -c "$E2E_OUT/new.txt" | head -20)"
window_name "$WIN" | grep -qF "new.txt (UTF-8)" || fail "no encoding in the title: $(window_name "$WIN")"
save_as "$E2E_OUT/back.txt" Up
wait_for_bytes "$E2E_OUT/back.txt" '\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0\r\n' ||
    fail "Save As code page 1251 wrote: $(od -c "$E2E_OUT/back.txt" | head -20)"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
