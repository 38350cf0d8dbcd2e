#!/usr/bin/env bash
# A Yes in the save query whose save does not happen (the Save As dialog closed with Escape, a
# file that cannot be written) keeps Quill running with the text, whether Control+Q or the
# close box asked: nothing typed is lost, and a later save still writes it.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_xvfb

# The query's Yes button in dialog units (x y cx cy); its font has base units of 8 x 15 pixels.
YES="17 21 30 14"
click_yes() { click_dialog_units "$1" $YES 8 15; }

# Asks Quill to end, by Control+Q or by the close box, and answers the query with Yes.
end_and_answer_yes() {
    local how=$1 shot=$2
    focus_window "$WIN"
    if [ "$how" = quit ]; then keys ctrl+q; else close_window "$WIN"; fi
    local query
    query=$(wait_window "^Save a text\?$") || fail "$how: no save query"
    screenshot "$E2E_OUT/$shot" root
    click_yes "$query"
}

# Quill is still there, with its window, after the query and what followed it.
expect_still_running() {
    local what=$1
    sleep 0.5
    kill -0 "$APP_PID" 2>/dev/null || fail "$what: Quill ended"
    xdotool search --onlyvisible --name " - Quill$" >/dev/null || fail "$what: the window went away"
}

# Escape in the Save As dialog that the query's Yes opened for a text without a name.
cancel_save_as() {
    local what=$1 dialog
    dialog=$(wait_window "^Save a text$") || fail "$what: Yes showed no Save As dialog"
    focus_window "$dialog"
    keys Escape
    wait_window_gone "^Save a text$" || fail "$what: Escape did not close the Save As dialog"
}

for how in quit close; do
    echo "== $how, Yes, Escape in the Save As dialog: Quill keeps the new text"
    start_quill
    xdotool type --delay 50 'kept'
    sleep 0.3
    end_and_answer_yes "$how" "$how-cancelled-query.png"
    cancel_save_as "$how"
    expect_still_running "$how after a cancelled Save As"
    focus_window "$WIN"
    settled_screenshot "$E2E_OUT/$how-after-cancelled-save-as.png" "$WIN"
    # The text is all there: Control+S names it and writes it.
    target="$E2E_OUT/$how-named-later.txt"
    rm -f "$target"
    keys ctrl+s
    dialog=$(wait_window "^Save a text$") || fail "$how: Control+S showed no Save As dialog"
    focus_window "$dialog"
    xdotool type --delay 20 "$target"
    keys Return
    wait_for_bytes "$target" 'kept\r\n' || fail "$how: the text was not kept: $(od -c "$target" 2>&1)"
    focus_window "$WIN"
    keys ctrl+q
    expect_clean_exit "$how: Control+Q on the saved text"

    echo "== $how, Yes, a save that fails: Quill keeps the text and its name"
    folder="$E2E_OUT/$how-folder"
    mkdir -p "$folder"
    file="$folder/text.txt"
    printf 'one\r\ntwo\r\n' >"$file"
    start_quill "$file"
    # The folder goes while the text is open: the file can no longer be written.
    rm -rf "$folder.away"
    mv "$folder" "$folder.away"
    keys End
    xdotool type --delay 50 '+'
    sleep 0.3
    end_and_answer_yes "$how" "$how-failing-query.png"
    dismiss_message "$how: the failed save" "$how-could-not-save.png"
    expect_still_running "$how after a failed save"
    # With the folder back, its file as Quill read it, Control+S writes the kept text to the
    # same name without a question.
    mv "$folder.away" "$folder"
    focus_window "$WIN"
    keys ctrl+s
    wait_for_bytes "$file" 'one+\r\ntwo\r\n' || fail "$how: the text was not kept: $(od -c "$file" 2>&1)"
    keys ctrl+q
    expect_clean_exit "$how: Control+Q on the saved text"
done
echo "PASS"
