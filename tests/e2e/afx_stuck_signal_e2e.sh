#!/usr/bin/env bash
# A program ended by SIGTERM keeps what would be lost and ends by that signal, also when its one
# thread is stuck and never gets back to its event loop. Argument: the build folder.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/afx_common.sh"
export AFX_MINIMAL_HANG_ON_F12=1
printf 'text\n' >"$scratch/letter.txt"
start_display

# Starts the program, optionally sticks it, sends SIGTERM and checks how it ended.
ends_by_sigterm() {
    local what=$1 stick=$2
    export AFX_MINIMAL_KEPT="$scratch/kept-$what"
    launch_app "$E2E_OUT/$what.log" "$E2E_OUT/$what.log" "$program" "$scratch/letter.txt"
    local win
    win=$(wait_window "letter.txt - AfxMinimal") || fail "$what: the frame did not appear"
    focus_window "$win"
    if [ "$stick" = yes ]; then
        keys F12
        sleep 0.5
    fi
    kill -TERM "$APP_PID"
    local deadline=$((SECONDS + 15))
    while kill -0 "$APP_PID" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "$what: the program did not end after SIGTERM"
        sleep 0.1
    done
    local code=0
    wait "$APP_PID" || code=$?
    APP_PID=
    [ "$code" = 143 ] || fail "$what: ended with $code, not by SIGTERM (143)"
    [ "$(cat "$AFX_MINIMAL_KEPT" 2>/dev/null)" = kept ] || fail "$what: nothing was kept"
}

echo "== SIGTERM to a program in its event loop"
ends_by_sigterm idle no
echo "== SIGTERM to a program whose thread is stuck"
ends_by_sigterm stuck yes
echo "PASS"
