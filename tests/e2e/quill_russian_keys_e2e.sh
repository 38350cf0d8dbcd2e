#!/usr/bin/env bash
# With the Russian layout active (a us,ru keymap with its second group locked, as a desktop's
# layout switch leaves it), every command key with a letter acts by the key's place, as on the
# US layout, while the letters typed stay Russian; Alt with a menu's key opens it, and an item's
# key in an open menu runs it, under the English interface by the English letter's key, under
# the Russian one by the Russian letter's key and by the English letter's key too; Moth shows a
# Russian key with the US key's codes. The keys are named by their Russian keysyms, so each
# names one physical key of the Russian group.
# e2e displays: sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
export LANG=C
unset LC_ALL LC_MESSAGES LANGUAGE
start_display

# Locks an X keyboard group (0 the first), as a layout switch key does.
lock_group() {
    "$(c_helper lock-group -lX11 <<'C'
#include <X11/XKBlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Display* display = XOpenDisplay(NULL);
    if (!display) return 1;
    int ok = XkbLockGroup(display, XkbUseCoreKbd, (unsigned)atoi(argv[1]));
    XSync(display, False);
    XCloseDisplay(display);
    return ok ? 0 : 1;
}
C
)" "$1"
}

# The us,ru keymap with group 0 (US) or 1 (Russian) active.
keyboard_group() {
    case $E2E_DISPLAY in
    x11)
        setxkbmap -layout us,ru
        lock_group "$1"
        ;;
    sway) wl_keys_do "layout us,ru" && wl_keys_do "group $1" ;;
    esac
    sleep 0.2
}

# Waits until the file holds the bytes printf makes of the format, or fails with the message.
expect_bytes() {
    wait_for_bytes "$1" "$2" || fail "$3: the file holds $(od -c "$1" | head -5)"
}

file="$E2E_OUT/keys.txt"
printf 'one\r\ntwo\r\nthree\r\n' >"$file"
start_quill "$file"
keyboard_group 1

echo "== letters type Russian; Control+S (Ы) saves"
keys Cyrillic_ef Cyrillic_yeru Cyrillic_ve # the keys of A, S, D
keys ctrl+Cyrillic_yeru
expect_bytes "$file" '\xf4\xfb\xe2one\r\ntwo\r\nthree\r\n' "Control+S on the Russian layout"

echo "== Control+K (Л) deletes the line, Control+L (Д) inserts one"
keys Down ctrl+Cyrillic_el ctrl+Cyrillic_de ctrl+Cyrillic_yeru
expect_bytes "$file" '\xf4\xfb\xe2one\r\n\r\nthree\r\n' "Control+K and Control+L on the Russian layout"

echo "== Control+Z (Я) undoes, Control+Y (Н) redoes"
keys ctrl+Cyrillic_ya ctrl+Cyrillic_yeru
expect_bytes "$file" '\xf4\xfb\xe2one\r\nthree\r\n' "Control+Z on the Russian layout"
keys ctrl+Cyrillic_en ctrl+Cyrillic_yeru
expect_bytes "$file" '\xf4\xfb\xe2one\r\n\r\nthree\r\n' "Control+Y on the Russian layout"
keys ctrl+Cyrillic_ya ctrl+Cyrillic_yeru
expect_bytes "$file" '\xf4\xfb\xe2one\r\nthree\r\n' "Control+Z again on the Russian layout"

echo "== Control+X, V, C (Ч, М, С) cut, paste and copy the caret's line"
keys ctrl+Cyrillic_che ctrl+Cyrillic_yeru
expect_bytes "$file" '\xf4\xfb\xe2one\r\n' "Control+X on the Russian layout"
# At the line's start: a paste goes in at the caret's column, as typing does.
keys Home ctrl+Cyrillic_em ctrl+Cyrillic_yeru
expect_bytes "$file" '\xf4\xfb\xe2one\r\nthree\r\n' "Control+V on the Russian layout"
keys Up ctrl+Cyrillic_es ctrl+Cyrillic_em ctrl+Cyrillic_yeru
expect_bytes "$file" '\xf4\xfb\xe2one\r\nthree\r\nthree\r\n' "Control+C on the Russian layout"

echo "== Control+F (А) and Control+H (Р) open the find and replace dialogs"
for row in Cyrillic_a:Find Cyrillic_er:Replace; do
    keys "ctrl+${row%%:*}"
    dialog=$(wait_window "^${row#*:}$") || fail "Control+${row%%:*} on the Russian layout"
    focus_window "$dialog"
    keys Escape
    wait_window_gone "^${row#*:}$" || fail "the ${row#*:} dialog stayed"
    focus_window "$WIN"
done

echo "== Control+O (Щ) and Control+P (З) open their dialogs"
keys ctrl+Cyrillic_shcha
dialog=$(wait_window "^Open a file with plain text$") || fail "Control+O on the Russian layout"
focus_window "$dialog"
keys Escape
wait_window_gone "^Open a file with plain text$" || fail "the Open dialog stayed"
focus_window "$WIN"
keys ctrl+Cyrillic_ze
dialog=$(wait_window "^Print$") || fail "Control+P on the Russian layout"
focus_window "$dialog"
keys Escape
wait_window_gone "^Print$" || fail "the Print dialog stayed"
focus_window "$WIN"

echo "== Alt+F (А) opens the File menu, and O (Щ) its Open..."
keys alt+Cyrillic_a
keys Cyrillic_shcha
dialog=$(wait_window "^Open a file with plain text$") || fail "Alt+F on the Russian layout"
focus_window "$dialog"
keys Escape
wait_window_gone "^Open a file with plain text$" || fail "the Open dialog stayed"
focus_window "$WIN"

echo "== Control+N (Т) starts a new text, Control+Q (Й) quits"
keys ctrl+Cyrillic_te
[ "$(window_name "$WIN")" = "NoName - Quill" ] || fail "Control+N on the Russian layout: $(window_name "$WIN")"
keys ctrl+Cyrillic_shorti
expect_clean_exit "Control+Q on the Russian layout"

echo "== under the Russian interface, Файл and its Открыть... by their Russian letters' keys and by the English ones'"
export LANG=ru_RU.UTF-8
# the group, the keys that open the menu, the key of the item
while read -r group menu item; do
    keyboard_group 0
    start_quill
    keyboard_group "$group"
    keys "$menu"
    keys "$item"
    dialog=$(wait_titled "^Открыть файл с простым текстом$") || fail "$menu $item did not open a file"
    focus_window "$dialog"
    keys Escape
    focus_window "$WIN"
    keyboard_group 0 # our virtual keyboard names Latin keys in the US group
    keys ctrl+q
    expect_clean_exit "$menu $item"
done <<'ROWS'
1 alt+Cyrillic_ef Cyrillic_o
1 alt+Cyrillic_ef Cyrillic_shcha
0 alt+f o
0 alt+a j
ROWS

echo "== Moth shows a key of the Russian layout with the US key's virtual-key and scan codes"
export LANG=C
keyboard_group 0
MOTH="$BUILD/keymonitor/moth"
launch_app "$E2E_OUT/moth.out" "$E2E_OUT/moth.err" "$MOTH"
moth=$(wait_window " - Moth$") || fail "no Moth window: $(cat "$E2E_OUT/moth.err")"
focus_window "$moth"
# The band of its key-down, system-character and pre-translation lines, below the character
# line (each line is 20 pixels high, the first at 52 below the window's top).
band() { convert "$1" -crop "$(dev 600)x$(dev 60)+0+$(dev 72)" +repage "$2"; }
# US name, then the Russian name of the same key
while read -r us ru; do
    keyboard_group 0
    keys "$us"
    settled_screenshot "$E2E_OUT/moth-us-$us.png" "$moth"
    keyboard_group 1
    keys "$ru"
    settled_screenshot "$E2E_OUT/moth-ru-$us.png" "$moth"
    band "$E2E_OUT/moth-us-$us.png" "$E2E_OUT/band-us-$us.png"
    band "$E2E_OUT/moth-ru-$us.png" "$E2E_OUT/band-ru-$us.png"
    [ "$(compare -metric AE "$E2E_OUT/band-us-$us.png" "$E2E_OUT/band-ru-$us.png" null: 2>&1 || true)" = 0 ] ||
        fail "$ru shows other key codes than $us (moth-us-$us.png, moth-ru-$us.png)"
    [ "$(compare -metric AE "$E2E_OUT/moth-us-$us.png" "$E2E_OUT/moth-ru-$us.png" null: 2>&1 || true)" != 0 ] ||
        fail "$ru shows the US character of $us"
done <<'ROWS'
a Cyrillic_ef
s Cyrillic_yeru
bracketleft Cyrillic_ha
comma Cyrillic_be
grave Cyrillic_io
ROWS
