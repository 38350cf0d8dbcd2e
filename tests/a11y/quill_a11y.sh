#!/usr/bin/env bash
# What a screen reader reads of Quill, with real keys and a click: the tree, a code page 1251
# file read back as Unicode, the caret's offset after movement keys and a click, the text
# inserted and removed by typing, Enter, Backspace, Delete and Shift+Delete, and by an undo and a
# redo, the status panes, the About box and the save query's buttons, and a text replaced by New.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/a11y_common.sh"
. "$here/../e2e/quill_common.sh"
a11y_bus_back
start_display

# "abc def", "Привет, мир" and "xyz" in code page 1251.
file="$E2E_OUT/cyrillic.txt"
printf 'abc def\r\n\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0\r\nxyz\r\n' >"$file"
start_quill "$file"
wait_on_bus quill
start_listening quill

tree=$(a11y tree quill)
expect_json "$tree" '.[0][1] == "application" and .[0][2] == "quill"' "tree"
expect_json "$tree" 'any(.[]; .[1] == "frame" and (.[2] | endswith(" - Quill")))' "tree"
expect_json "$tree" 'any(.[]; .[1] == "text" and (.[3] | index("focused")) and (.[3] | index("editable")))' \
    "a focused, editable text object"
# The toolbar's buttons by their tooltips.
expect_json "$tree" '[.[] | select(.[1] == "push button") | .[2]] | index("New") and index("Save") and index("About")' \
    "toolbar buttons"

text=$(a11y text quill)
expect_json "$text" '.text == "abc def\nПривет, мир\nxyz\n" and .count == 24 and .caret == 0' "the text"
expect_json "$text" '.name == "'"$file"'" and .selections == 0' "name and selection"
expect_json "$text" '.run[0] == 0 and .run[1] == 24 and (.run[2] | length) > 0' "one attribute run"
at=$(a11y at quill 10 word)
expect_json "$at" '.at.text == "Привет" and .at.start == 8 and .before.text == "\n" and .after.text == ","' "words"
at=$(a11y at quill 10 line)
expect_json "$at" '.at.text == "Привет, мир\n" and .before.text == "abc def\n" and .after.text == "xyz\n"' "lines"

# Movement: the caret past a line's end stands at its end.
mark=$(event_mark)
keys Down End
expect_event "$mark" '.event == "caret" and .offset == 19' "Down End"
keys Right Right Up
expect_event "$mark" '.event == "caret" and .offset == 7' "Up from past the line's end"
expect_json "$(a11y text quill)" '.caret == 7 and .line.text == "abc def\n"' "caret after Up"

# Typing, Enter, Backspace, Delete, Shift+Delete, each with its text.
keys Down End
mark=$(event_mark)
type_text 'Z'
expect_event "$mark" '.event == "insert" and .offset == 19 and .text == "Z"' "typed Z"
# The column pane's change is told too.
expect_event "$mark" '.event == "name" and .role == "label" and .name == "Col 13"' "the column pane"
keys Home Right Right Right
mark=$(event_mark)
keys Return
expect_event "$mark" '.event == "insert" and .offset == 11 and .text == "\n"' "Enter"
keys Right
mark=$(event_mark)
keys BackSpace
expect_event "$mark" '.event == "remove" and .offset == 12 and .text == "в"' "Backspace"
mark=$(event_mark)
keys Delete
expect_event "$mark" '.event == "remove" and .offset == 12 and .text == "е"' "Delete"
mark=$(event_mark)
keys shift+Delete
expect_event "$mark" '.event == "remove" and .offset == 12 and .text == "т, мирZ\n"' "Shift+Delete"
expect_json "$(a11y text quill)" '.text == "abc def\nПри\nxyz\n" and .caret == 12' "the text after the edits"

# An undo of a typed word is told as the removal it is, and its redo as the insertion.
type_text 'word'
mark=$(event_mark)
keys ctrl+z
expect_event "$mark" '.event == "remove" and .offset == 12 and .text == "word"' "Control+Z"
mark=$(event_mark)
keys ctrl+y
expect_event "$mark" '.event == "insert" and .offset == 12 and .text == "word"' "Control+Y"
keys ctrl+z
expect_json "$(a11y text quill)" '.text == "abc def\nПри\nxyz\n" and .caret == 12' "the text after the undo"

# The status panes, as text.
labels=$(a11y labels quill)
expect_json "$labels" 'index("Line 3 / 3") and index("Col 1") and index("Changed")' "status panes"

# A click below the text puts the caret on the end-of-text row: the end offset.
if can_click; then
    mark=$(event_mark)
    read -r _ _ width height < <(window_geometry "$WIN")
    click_window "$WIN" $((width / 2)) $((height - 120))
    expect_event "$mark" '.event == "caret" and .offset == 16' "click"
fi

# The toolbar's About, pressed through its action: a dialog with its texts and its default OK.
# The press answers once the box's modal loop has ended.
a11y press quill About >/dev/null &
about_press=$!
wait_window '^About Quill$' >/dev/null || fail "no About box"
about=$(a11y dialog quill)
expect_json "$about" '.role == "dialog" and .name == "About Quill" and .buttons == ["OK"] and .default == "OK"' \
    "About box"
expect_json "$about" 'any(.labels[]; . == "Quill, Version 1.0")' "the About box's text"
a11y press quill OK >/dev/null
wait "$about_press" || fail "pressing About failed"
wait_window_gone '^About Quill$' || fail "the About box stayed"

# New asks first: the save query is a dialog with its buttons, Yes the default.
keys ctrl+n
wait_window '^Save a text\?$' >/dev/null || fail "no save query"
query=$(a11y dialog quill)
expect_json "$query" '.role == "dialog" and .name == "Save a text?" and .default == "Yes"' "save query"
expect_json "$query" '(.buttons | sort) == ["Cancel", "No", "Yes"]' "the query's buttons"
expect_json "$query" '.labels == ["The text  have been changed, save it?"]' "the query's text"
mark=$(event_mark)
a11y press quill No >/dev/null
wait_window_gone '^Save a text\?$' || fail "the save query stayed"
sleep 0.5
expect_json "$(a11y text quill)" '.text == "" and .caret == 0' "the new text"
expect_event "$mark" '.event == "name" and .name == "NoName" and .role == "text"' "the new text's name"
# One announcement for the whole text, not one per line (an empty new text inserts nothing).
changes=$(events_since "$mark" | jq '[.[] | select(.role == "text" and (.event == "insert" or .event == "remove"))] | length')
[ "$changes" -le 1 ] || fail "New announced $changes changes: $(events_since "$mark" | jq -c .)"

kill "$A11Y_LISTENER" 2>/dev/null || true
echo "PASS"
