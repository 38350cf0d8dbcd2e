# Shared by the assistive-technology tests, on top of tests/e2e/lib.sh: the test runs inside a
# private session bus (dbus-run-session) with Qt's accessibility bridge on, and a real AT-SPI
# client (a11y_client.py on Debian's /usr/bin/python3 and pyatspi) reads the program. Source it
# first thing, with the script's arguments: it starts the script again inside the bus.

A11Y_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$A11Y_DIR/../e2e/lib.sh"

a11y_tools_missing() {
    [ -n "${QUILL_TEST_STRICT:-}" ] || [ "${E2E_REQUIRE_DISPLAY:-0}" = 1 ] && fail "$*"
    echo "SKIP: $*"
    exit $E2E_SKIP
}

if [ -z "${A11Y_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null 2>&1 || a11y_tools_missing "dbus-run-session is not installed"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || a11y_tools_missing "python3-pyatspi is not installed"
    [ -x /usr/libexec/at-spi-bus-launcher ] || a11y_tools_missing "at-spi2-core is not installed"
    # The bus's daemons start with this environment and put their sockets in the runtime
    # folder: one of its own, or tests running side by side take each other's.
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/a11y-runtime.XXXXXX)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    dbus-run-session -- env A11Y_SESSION=1 bash "$0" "$@" && status=0 || status=$?
    rm -rf "$XDG_RUNTIME_DIR"
    exit $status
fi

A11Y_BUS=$DBUS_SESSION_BUS_ADDRESS
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
A11Y_CLIENT="$A11Y_DIR/a11y_client.py"
A11Y_EVENTS="$E2E_OUT/a11y-events.jsonl"

# The programs' scripts forget the desktop's session bus: this one is the test's own.
a11y_bus_back() {
    export DBUS_SESSION_BUS_ADDRESS=$A11Y_BUS
    # The first client call starts the accessibility bus and its registry.
    /usr/bin/python3 -c 'import pyatspi; pyatspi.Registry.getDesktop(0).childCount' >/dev/null 2>&1 ||
        fail "the accessibility bus did not start"
}

# One command of the client (a11y_client.py); its JSON on stdout.
a11y() { timeout 30 /usr/bin/python3 "$A11Y_CLIENT" "$@"; }

# Waits until the program named $1 is on the accessibility bus.
wait_on_bus() {
    local i
    for i in $(seq 1 100); do
        a11y tree "$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "$1 never appeared on the accessibility bus"
}

# Starts recording the events of program $1 into $A11Y_EVENTS.
start_listening() {
    : >"$A11Y_EVENTS"
    /usr/bin/python3 "$A11Y_CLIENT" listen "$1" "$A11Y_EVENTS" 2>"$E2E_OUT/listener.err" &
    A11Y_LISTENER=$!
    local i
    for i in $(seq 1 100); do
        grep -q '"ready"' "$A11Y_EVENTS" && { sleep 0.3; return 0; }
        sleep 0.1
    done
    fail "the listener did not start: $(cat "$E2E_OUT/listener.err")"
}

# The number of events recorded so far: a mark for events_since.
event_mark() { wc -l <"$A11Y_EVENTS"; }

# The events recorded after the mark, as a JSON array.
events_since() { tail -n +"$(($1 + 1))" "$A11Y_EVENTS" | grep -v '"ready"' | jq -s .; }

# Waits until an event after the mark satisfies the jq condition; fails with what came.
expect_event() {
    local mark=$1 condition=$2 what=$3 i
    for i in $(seq 1 50); do
        [ "$(events_since "$mark" | jq "any(.[]; $condition)")" = true ] && return 0
        sleep 0.1
    done
    fail "$what: no event with $condition; came: $(events_since "$mark" | jq -c .)"
}

# Fails unless the jq condition holds of the JSON given.
expect_json() {
    local json=$1 condition=$2 what=$3
    [ "$(jq "$condition" <<<"$json")" = true ] || fail "$what: $condition does not hold of $json"
}
