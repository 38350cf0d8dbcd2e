#!/usr/bin/env bash
# Characters typed into the real Quill go in as the bytes the text keeps: in a code page 1251
# text one byte each, a space for a character that code page lacks; in a UTF-8 file kept as its
# bytes (it has a character code page 1251 lacks) their UTF-8 bytes, so the saved file is still
# UTF-8. Keys from a US layout in a UTF-8 locale.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display
export LANG=C.UTF-8

echo "== A code page 1251 text: é is a space, Cyrillic a byte"
file="$E2E_OUT/cp1251.txt"
printf 'one\r\n' >"$file"
start_quill "$file"
keys End
type_text 'aéb ф'
keys ctrl+s
wait_for_bytes "$file" 'onea b \xf4\r\n' || fail "typed into code page 1251: $(od -c "$file")"
keys ctrl+q
expect_clean_exit "Control+Q"

echo "== A UTF-8 file kept as its bytes: what is typed is saved as UTF-8"
file="$E2E_OUT/kept.txt"
printf 'one \xe2\x9c\x93\r\n' >"$file" # CR LF, which Save keeps
start_quill "$file"
dismiss_message "the file kept as its bytes" kept-notice.png
focus_window "$WIN"
keys End
type_text ' фé'
keys ctrl+s
wait_for_bytes "$file" 'one \xe2\x9c\x93 \xd1\x84\xc3\xa9\r\n' ||
    fail "typed into the kept UTF-8 file: $(od -An -tx1 "$file")"
keys ctrl+q
expect_clean_exit "Control+Q"
echo "PASS"
