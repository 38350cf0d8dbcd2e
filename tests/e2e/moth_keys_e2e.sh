#!/usr/bin/env bash
# Moth under Xvfb with real keys from xdotool: plain, shifted and Alt keys, the keypad with
# Num Lock off and on, auto-repeat, a character outside the Basic Multilingual Plane, F10, a
# tiny window; the view in each screenshot must match, pixel for pixel, the picture the
# headless tests render after the same keys, which in turn are checked against the expected
# lines. Also --version, printing to PDF, the About box and a clean exit through the menu.
# Argument: the build folder.
# e2e displays: scaled sway
. "$(dirname "$0")/lib.sh"
build=$1
moth="$build/keymonitor/moth"
tests="$build/tests/keymonitor/moth_tests"
[ -x "$moth" ] || fail "no program at $moth"
[ -x "$tests" ] || fail "no headless tests at $tests"

# Never the user's own settings.
private_home "$E2E_OUT"

version=$("$moth" --version)
grep -q "Moth, Version 1.0" <<<"$version" || fail "--version said: $version"
grep -q "1.0.0.1" <<<"$version" || fail "--version gave no 1.0.0.1: $version"

# Printing draws the monitor's lines (all zero, so lines 2 and 3) on the page.
: >"$E2E_OUT/empty.txt"
QT_QPA_PLATFORM=offscreen "$moth" --print-to "$E2E_OUT/empty.txt" "$E2E_OUT/moth.pdf" ||
    fail "printing to PDF failed"
printed=$(pdftotext "$E2E_OUT/moth.pdf" -)
grep -q "OnKeyDown: nChar=0x0 *nFlags=0x0 *character:" <<<"$printed" || fail "page: $printed"
grep -q "OnSysChar: nChar=0x0 *nFlags=0x0 *character:" <<<"$printed" || fail "page: $printed"
grep -q "OnChar\|PreTranslateMessage" <<<"$printed" && fail "page shows lines 1 or 4: $printed"

# Each step: a name, the keys in the test driver's names, and (after "|") the same keys for
# xdotool when they are spelled differently. The keypad is driven by its level-1 keysyms with
# Num Lock set explicitly: xdotool would toggle Num Lock itself to reach KP_1. A step marked
# "~" sends only system keys: lines 1, 2 and 4 must stay as the previous screenshot shows them,
# and line 3 must match the headless picture. F10 comes last, on its own: it opens the menu.
steps=(
    "start:"
    "plain:a"
    "shifted:Shift+b"
    "~alt:Alt+x"
    "function:F5"
    "keypadoff:KP_Down"
    "keypadon:Num_Lock KP_1|Num_Lock KP_End"
    "keypadslash:KP_Divide"
    "modifiers:Ctrl+Shift+a"
    "~altdigit:Alt+1"
    "repeat:c*3|HOLD:c"
    "emoji:TYPE:D83D,DE00|TYPE:😀"
)
# Whether the X server repeats a key held through xdotool varies between runs: a held key
# shows either its repeats (the previous-state bit set) or one plain press, pictured here.
extra_pictures="heldonce:c"

start_display
launch_app "$E2E_OUT/moth.log" "$E2E_OUT/moth.log" "$moth"
win=$(wait_window "^Untitled - Moth$")
focus_window "$win"
point_at "$win" 200 200
sleep 0.3

# The view: the longest run of its white background down the window's right edge, and from
# the left where that run is.
view_geometry() {
    local png=$1 width height x column top bottom left
    read -r width height < <(identify -format "%w %h\n" "$png")
    x=$((width - 8))
    read -r top bottom < <(convert "$png" -crop "1x${height}+${x}+0" +repage txt:- |
        awk -F'[,:]' '/#FFFFFF/ { y = $2; if (y == last + 1 && run) { len++ } else { len = 1; s = y };
                        if (len > best) { best = len; bs = s }; last = y; run = 1; next }
                       { run = 0 } END { print bs, bs + best }')
    left=$(convert "$png" -crop "${width}x1+0+$((bottom - 2))" +repage txt:- |
        awk -F'[,:]' '/#FFFFFF/ && !found { print $1; found = 1 }')
    echo "$left $top $((width - left)) $((bottom - top))"
}

shot() { # name: the window's screenshot, and the view cut out of it
    settled_screenshot "$E2E_OUT/$1-window.png" "$win"
    convert "$E2E_OUT/$1-window.png" -crop "${vw}x${vh}+${vx}+${vy}" +repage "$E2E_OUT/$1-view.png"
}

screenshot "$E2E_OUT/first-window.png" "$win"
read -r vx vy vw vh < <(view_geometry "$E2E_OUT/first-window.png")
[ "${vw:-0}" -gt 300 ] && [ "${vh:-0}" -gt 80 ] || fail "no view found: $vx $vy $vw $vh"

driver_steps=""
for step in "${steps[@]}"; do
    step=${step#\~}
    driver_steps+="${step%%|*};"
done
mkdir -p "$E2E_OUT/reference"
# Rendered at the same scale, in the view's logical size.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM=offscreen \
    QT_SCALE_FACTOR="$E2E_SCALE" MOTH_REFERENCE_DIR="$E2E_OUT/reference" \
    MOTH_REFERENCE_SIZE="$(logical "$vw")x$(logical "$vh")" MOTH_REFERENCE_STEPS="${driver_steps}${extra_pictures}" \
    "$tests" --gtest_filter='EndToEndReference.*' >"$E2E_OUT/reference.log" 2>&1 ||
    fail "headless reference pictures: $(tail -20 "$E2E_OUT/reference.log")"

xdotool_keys() { # driver key names to xdotool's
    sed -e 's/Ctrl+/ctrl+/g; s/Shift+/shift+/g; s/Alt+/alt+/g' <<<"$1"
}

# Pixels differing between two pictures, over the whole picture or one line's band.
differing() { # a.png b.png [top height]
    local a=$1 b=$2
    if [ $# -gt 2 ]; then
        convert "$a" -crop "${vw}x${4}+0+${3}" +repage "$E2E_OUT/band-a.png"
        convert "$b" -crop "${vw}x${4}+0+${3}" +repage "$E2E_OUT/band-b.png"
        a="$E2E_OUT/band-a.png" b="$E2E_OUT/band-b.png"
    fi
    compare -metric AE "$a" "$b" null: 2>&1 || true
}
# Each line's band (top and height), from the headless layout's logical pixels to the
# screenshots' device pixels.
bands=()
while read -r top height; do
    bands+=("$(dev "$top") $(($(dev $((top + height))) - $(dev "$top")))")
done <"$E2E_OUT/reference/lines.txt"

previous=""
for step in "${steps[@]}"; do
    system=no
    [ "${step#\~}" != "$step" ] && system=yes && step=${step#\~}
    name=${step%%:*}
    rest=${step#*:}
    sent=${rest#*|}
    [ "$sent" = "$rest" ] && sent=$(xdotool_keys "$rest")
    case $sent in
    HOLD:*)
        key_down "${sent#HOLD:}"
        sleep 1.2
        key_up "${sent#HOLD:}"
        sleep 0.3
        ;;
    TYPE:*)
        type_text "${sent#TYPE:}" 12
        sleep 0.2
        ;;
    "") ;;
    *)
        # shellcheck disable=SC2086
        keys $sent
        ;;
    esac
    shot "$name"
    if [ "$name" = repeat ]; then
        n=$(differing "$E2E_OUT/reference/repeat.png" "$E2E_OUT/repeat-view.png")
        if [ "$n" = 0 ]; then
            echo "step repeat: the server repeated the held key"
        else
            n=$(differing "$E2E_OUT/reference/heldonce.png" "$E2E_OUT/repeat-view.png")
            [ "$n" = 0 ] || fail "step repeat: $n pixels differ from both headless pictures"
            echo "step repeat: the server did not repeat the held key"
        fi
    elif [ $system = no ]; then
        n=$(differing "$E2E_OUT/reference/$name.png" "$E2E_OUT/$name-view.png")
        # xdotool types a character the layout lacks by remapping a spare key for a moment; on
        # a busy machine the program may see the key before the new mapping. The same character
        # typed again shows the same lines.
        for _ in 1 2; do
            [ "$n" = 0 ] || [ "${sent#TYPE:}" = "$sent" ] && break
            echo "step $name: typed again ($n pixels differed)"
            type_text "${sent#TYPE:}" 12
            sleep 0.4
            shot "$name"
            n=$(differing "$E2E_OUT/reference/$name.png" "$E2E_OUT/$name-view.png")
        done
        [ "$n" = 0 ] || fail "step $name: $n pixels differ from the headless picture"
    else
        for line in 1 2 3 4; do
            # shellcheck disable=SC2086
            set -- ${bands[$((line - 1))]}
            if [ $line = 3 ]; then
                n=$(differing "$E2E_OUT/reference/$name.png" "$E2E_OUT/$name-view.png" "$1" "$2")
            else
                n=$(differing "$E2E_OUT/$previous-view.png" "$E2E_OUT/$name-view.png" "$1" "$2")
            fi
            [ "$n" = 0 ] || fail "step $name: line $line changed ($n pixels)"
        done
    fi
    echo "step $name: the view shows what it should"
    previous=$name
done

# F10 is a system key too, and opens the File menu over the view's left part: to the right of
# the menu every line stays as it was.
keys F10
shot f10; screenshot "$E2E_OUT/f10-root.png" root
menu=$(dev 320)
for line in 1 2 3 4; do
    # shellcheck disable=SC2086
    set -- ${bands[$((line - 1))]}
    for png in "$previous-view" f10-view; do
        convert "$E2E_OUT/$png.png" -crop "$((vw - menu))x${2}+$menu+${1}" +repage "$E2E_OUT/$png-right.png"
    done
    n=$(differing "$E2E_OUT/$previous-view-right.png" "$E2E_OUT/f10-view-right.png")
    [ "$n" = 0 ] || fail "F10 changed line $line ($n pixels)"
done
echo "step f10: nothing recorded, the menu is open"
keys Escape Escape

# A window too small for the lines, then none at all, keeps taking keys.
for size in "60 30" "1 1"; do
    # shellcheck disable=SC2086
    resize_window "$win" $size
    keys a shift+b alt+x KP_Down
    kill -0 "$APP_PID" 2>/dev/null || fail "Moth ended in a ${size/ /x} window"
done
resize_window "$win" 640 480
screenshot "$E2E_OUT/resized-window.png" "$win"

# The About box, from the Help menu (clicked where the display has a pointer), to look at;
# Enter presses its OK button.
if can_click; then click_window "$win" 139 8; else keys alt+h; fi
sleep 0.2
keys a
about=$(wait_window "^About Moth$" 10) || fail "no About box"
screenshot "$E2E_OUT/about.png" root
keys Return
wait_window_gone "^About Moth$" 10 || fail "the About box stayed open"

# Exit through the menu: a click on File (or Alt+F), then its Exit item by its mnemonic.
if can_click; then click_window "$win" 19 8; else keys alt+f; fi
sleep 0.2
screenshot "$E2E_OUT/file-menu-window.png" "$win"
keys x
for i in $(seq 1 50); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "Moth did not end after File, Exit"
wait "$APP_PID" || fail "Moth ended with status $?"
APP_PID=""
echo "moth_keys_e2e: all steps match; pictures in $E2E_OUT"
