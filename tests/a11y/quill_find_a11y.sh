#!/usr/bin/env bash
# What a screen reader reads of Quill's find dialog, with real keys: the focused field is an
# editable text named "Find what" that holds what was typed; after Enter and Escape the text's
# caret offset is the match's.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/a11y_common.sh"
. "$here/../e2e/quill_common.sh"
a11y_bus_back
start_display

file="$E2E_OUT/find.txt"
printf 'alpha\r\nbeta gamma\r\n' >"$file"
start_quill "$file"
wait_on_bus quill

keys ctrl+f
wait_dialog '^Find$' >/dev/null || fail "no find dialog"
type_text 'gamma'
sleep 0.3
field=$(a11y text quill)
expect_json "$field" '.name == "Find what" and .text == "gamma" and (.states | index("focused")) and (.states | index("editable"))' \
    "the find field"
expect_json "$(a11y tree quill)" 'any(.[]; .[1] == "dialog" and .[2] == "Find")' "the find dialog"
keys Return Escape
wait_dialogs_gone '^Find$' || fail "the find dialog stayed open"
focus_window "$WIN"
expect_json "$(a11y text quill)" '.caret == 11 and .line.text == "beta gamma\n"' "the caret at the match"
echo "PASS"
