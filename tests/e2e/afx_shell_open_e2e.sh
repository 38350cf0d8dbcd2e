#!/usr/bin/env bash
# The shell's open request between real instances of the minimal program on two real X servers:
# a request reaches the instance on its own display, however DISPLAY spells that display, and
# never one on another display. Argument: the build folder.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/afx_common.sh"
for name in first second third fourth fifth; do
    echo "$name" >"$scratch/$name.txt"
done

start_xvfb
one=$DISPLAY one_server=$XVFB_PID
start_xvfb
two=$DISPLAY two_server=$XVFB_PID
instances=()
finish() {
    local pid
    for pid in "${instances[@]}" "$one_server" "$two_server"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap finish EXIT

DISPLAY=$one "$program" "$scratch/first.txt" >"$E2E_OUT/one.log" 2>&1 &
instances+=($!)
DISPLAY=$one wait_window "first.txt - AfxMinimal" >/dev/null || fail "the first instance did not start"

echo "== A request on another display starts an instance there"
DISPLAY=$two "$program" --shell-open "$scratch/second.txt" >"$E2E_OUT/two.log" 2>&1 &
instances+=($!)
DISPLAY=$two wait_window "second.txt - AfxMinimal" >/dev/null ||
    fail "no instance of its own on the second display"
DISPLAY=$one xdotool search --name "second.txt" >/dev/null 2>&1 &&
    fail "the first display's instance took the second display's file"
DISPLAY=$one wait_window "first.txt - AfxMinimal" >/dev/null || fail "the first instance changed"

echo "== The same display by other names reaches the instance on it"
check_handed() {
    local spelling=$1 file=$2 shown=$3
    DISPLAY=$spelling timeout 15 "$program" --shell-open "$scratch/$file.txt" ||
        fail "DISPLAY=$spelling: $file.txt was not handed over"
    DISPLAY=$shown wait_window "$file.txt - AfxMinimal" >/dev/null ||
        fail "DISPLAY=$spelling: $file.txt is not shown on $shown"
}
check_handed "$one.0" third "$one"
check_handed "unix$one" fourth "$one"
check_handed "$two.0" fifth "$two"
echo "PASS"
