#!/usr/bin/env bash
# The key reference of the real Quill, with real keys: F1 and Help > Keys (Alt+H, K) open it;
# a screen reader finds a list named as the window with a row for each key and what it does,
# and the focus in it; Escape closes it and leaves the text as it was. LANG=C: nothing typed.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/a11y_common.sh"
. "$here/../e2e/quill_common.sh"
a11y_bus_back
export LANG=C
start_display

file="$E2E_OUT/keys.txt"
printf 'abc\r\n' >"$file"
start_quill "$file"
wait_on_bus quill

for route in F1 alt+h; do
    echo "== $route"
    focus_window "$WIN"
    if [ "$route" = F1 ]; then keys F1; else keys alt+h && keys k; fi
    list=$(wait_window '^Keys of Quill$') || fail "$route: no key reference"
    [ "$route" = F1 ] && screenshot "$E2E_OUT/keys.png" "$list"
    tree=$(a11y tree quill)
    # The list is named as its window, and holds the keys and what they do, one row each.
    expect_json "$tree" 'any(.[]; (.[1] == "tree" or .[1] == "tree table" or .[1] == "list") and .[2] == "Keys of Quill")' \
        "$route: a list named as the window"
    expect_json "$tree" 'any(.[]; .[2] == "Ctrl+O: Open an existing document")' "$route: the row of Ctrl+O"
    expect_json "$tree" 'any(.[]; .[2] | startswith("Down, Keypad 2: Move the caret down a row"))' \
        "$route: the row of Down"
    expect_json "$tree" 'any(.[]; .[2] == "F1: List every key and what it does")' "$route: the row of F1"
    expect_json "$tree" 'any(.[]; (.[2] | startswith("Down, ")) and (.[3] | index("focused")))' \
        "$route: the focus on the first row"
    keys Escape
    wait_window_gone '^Keys of Quill$' || fail "$route: Escape did not close it"
done
keys ctrl+q
expect_clean_exit "Control+Q"
[ "$(hex "$file")" = "$(printf 'abc\r\n' | od -An -tx1 -v | tr -d ' \n')" ] || fail "the file changed"
echo "PASS"
