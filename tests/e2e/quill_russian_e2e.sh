#!/usr/bin/env bash
# Under a Russian messages locale (LC_ALL, else LC_MESSAGES, else LANG) Quill and Moth show
# their texts in Russian: the usage text, the window title, the save query and the About box,
# and Qt's own buttons; under any other locale the same texts stay English as written.
# e2e displays: scaled sway
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
MOTH="$BUILD/keymonitor/moth"

echo "== the usage text follows the messages locale"
# language, then the environment (every other locale variable unset)
while read -r language settings; do
    for program in "$QUILL" "$MOTH"; do
        # shellcheck disable=SC2086 # the settings are words
        out=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $settings "$program" --help)
        first=$(printf '%s\n' "$out" | head -1)
        # Quill's own switches go with its file; Moth has none.
        own=""
        [ "$program" = "$QUILL" ] && own=" [--encoding=utf-8|cp1251|koi8-r|koi8-u|cp866|iso-8859-5|mac-cyrillic|utf-16] [--line-ends=lf|crlf]"
        case $language in
        ru) want="Использование: $(basename "$program")$own [ФАЙЛ]" ;;
        en) want="Usage: $(basename "$program")$own [FILE]" ;;
        esac
        [ "$first" = "$want" ] || fail "$settings $(basename "$program") --help began \"$first\""
    done
done <<'ROWS'
ru LANG=ru_RU.UTF-8
ru LANG=ru_UA.UTF-8
ru LANG=ru_RU.KOI8-R
ru LANG=C LC_MESSAGES=ru_RU.UTF-8
ru LANG=C LC_ALL=ru_RU.UTF-8
en LANG=ru_RU.UTF-8 LC_MESSAGES=C
en LANG=ru_RU.UTF-8 LC_ALL=C.UTF-8
en LC_MESSAGES=en_US.UTF-8 LANG=ru_RU.UTF-8
en LANG=de_DE.UTF-8
en LANG=C
en
ROWS
out=$(env -u LC_ALL -u LC_MESSAGES LANG=ru_RU.UTF-8 "$QUILL" --encoding=koi9 2>&1 || true)
printf '%s\n' "$out" | grep -qF -- "--encoding принимает utf-8, cp1251, koi8-r, koi8-u, cp866, iso-8859-5, mac-cyrillic или utf-16, а не koi9" ||
    fail "the command line's complaint is not Russian: $out"

start_display
export LANG=ru_RU.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE

echo "== the main window, its menu and its panes"
start_quill
[ "$(window_name "$WIN")" = "Безымянный - Quill" ] || fail "title: $(window_name "$WIN")"
type_text 'abc'
settled_screenshot "$E2E_OUT/main-ru.png" "$WIN"
click_window "$WIN" 20 12
settled_screenshot "$E2E_OUT/file-menu-ru.png" root
keys Escape

echo "== the save query"
close_window "$WIN"
QUERY=$(wait_titled "^Сохранить текст\?$") || fail "no Russian save query: $(find_windows .)"
settled_screenshot "$E2E_OUT/query-ru.png" "$QUERY"
click_dialog_units "$QUERY" 51 21 30 14 8 15 # "Нет"
expect_clean_exit "Нет"


echo "== Qt's own file dialog"
start_quill
keys ctrl+o
dialog=$(wait_titled "^Открыть файл с простым текстом$") || fail "no Russian Open dialog"
settled_screenshot "$E2E_OUT/open-ru.png" "$dialog"
focus_window "$dialog"
keys Escape
wait_titled_gone "^Открыть файл с простым текстом$" || fail "the Open dialog stayed"

echo "== the About box, from the Help menu"
focus_window "$WIN"
click_window "$WIN" 180 12
keys Down Down Return # past Клавиши (the key reference) to О программе Quill
dialog=$(wait_titled "^О программе Quill$") || fail "no Russian About box"
settled_screenshot "$E2E_OUT/about-ru.png" "$dialog"
focus_window "$dialog"
keys Escape
wait_titled_gone "^О программе Quill$" || fail "the About box stayed"
focus_window "$WIN"
keys ctrl+q
expect_clean_exit "Control+Q"

echo "== a question of the framework's, with Qt's own buttons"
file="$E2E_OUT/changed.txt"
printf 'one\r\n' >"$file"
start_quill "$file"
type_text 'x'
sleep 1.1 # a stamp of its own for the next write
printf 'two\r\n' >"$file"
keys ctrl+s
dialog=$(wait_titled "^Quill$") || fail "no question on the changed file"
settled_screenshot "$E2E_OUT/changed-ru.png" "$dialog"
focus_window "$dialog"
keys Escape
wait_titled_gone "^Quill$" || fail "the question stayed"
[ "$(cat "$file")" = "$(printf 'two\r\n')" ] || fail "the file changed without a yes"

echo "== Moth"
launch_app "$E2E_OUT/moth.out" "$E2E_OUT/moth.err" "$MOTH"
moth=$(wait_titled " - Moth$") || fail "no Moth window: $(cat "$E2E_OUT/moth.err")"
[ "$(window_name "$moth")" = "Без имени - Moth" ] || fail "Moth's title: $(window_name "$moth")"
focus_window "$moth"
keys a
settled_screenshot "$E2E_OUT/moth-ru.png" "$moth"
