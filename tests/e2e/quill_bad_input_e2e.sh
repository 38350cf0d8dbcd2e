#!/usr/bin/env bash
# Quill given bad input: a file argument that is a folder, a FIFO, unreadable or one line of
# 2 GB; a corrupt settings file; no display; no fonts at all. Each gets a clear message (or
# none is needed), loses nothing and never crashes.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"
start_display

# Starts Quill on a file it cannot open: the framework's message, then a new document.
expect_message_then_new() {
    local what=$1 shot=$2
    shift 2
    launch_app "$E2E_OUT/quill.out" "$E2E_OUT/quill.err" "$@"
    dismiss_message "$what" "$shot"
    WIN=$(wait_window "^Noname - Quill$") || fail "$what: no new document after the message"
    focus_window "$WIN"
    keys ctrl+q
    expect_clean_exit "$what" 30
}

echo "== A folder"
mkdir -p "$E2E_OUT/folder"
expect_message_then_new folder msg-folder.png "$QUILL" "$E2E_OUT/folder"

echo "== A FIFO (opening must not wait for a writer)"
mkfifo "$E2E_OUT/fifo"
expect_message_then_new fifo msg-fifo.png "$QUILL" "$E2E_OUT/fifo"

echo "== An unreadable file"
secret="$E2E_OUT/secret.txt"
printf 'secret\r\n' >"$secret"
chmod 000 "$secret"
if [ "$(id -u)" = 0 ]; then
    # Root reads everything: run Quill as nobody, with a home of its own.
    nobody="$E2E_OUT/nobody"
    mkdir -p "$nobody"
    chown nobody "$nobody"
    chmod 700 "$nobody"
    chmod o+x "$E2E_OUT"
    expect_message_then_new unreadable msg-unreadable.png setpriv --reuid=nobody \
        --regid=nogroup --clear-groups env HOME="$nobody" XDG_CONFIG_HOME="$nobody" \
        XDG_DATA_HOME="$nobody" XDG_CACHE_HOME="$nobody" XDG_STATE_HOME="$nobody" \
        XDG_RUNTIME_DIR="$nobody" \
        "$QUILL" "$secret"
else
    expect_message_then_new unreadable msg-unreadable.png "$QUILL" "$secret"
fi
chmod 600 "$secret"
[ "$(cat "$secret")" = "$(printf 'secret\r')" ] || fail "the unreadable file changed"

echo "== One line of 2 GB, beyond what a line can hold"
big="$E2E_OUT/big.txt"
head -c 2147483648 /dev/zero | tr '\0' a >"$big"
expect_message_then_new "2 GB line" msg-big.png "$QUILL" "$big"
[ "$(stat -c %s "$big")" = 2147483648 ] || fail "the 2 GB file changed"
rm -f "$big"

echo "== A corrupt settings file"
settings="$XDG_CONFIG_HOME/quill"
mkdir -p "$settings"
{
    head -c 2000 /dev/urandom
    printf '\n[Recent%%20File%%20List\nFile1=\001bad\nFile2=relative.txt\n[[[\n'
} >"$settings/quill.conf"
file="$E2E_OUT/plain.txt"
printf 'plain\r\n' >"$file"
start_quill "$file"
keys End
type_text '.'
keys ctrl+s
wait_for_bytes "$file" 'plain.\r\n' || fail "editing with corrupt settings failed: $(od -c "$file")"
keys ctrl+q
expect_clean_exit "corrupt settings"

echo "== No fonts at all: the device context's default font draws, keys still work"
fonts="$E2E_OUT/fonts"
mkdir -p "$fonts/none" "$fonts/cache"
cat >"$fonts/fonts.conf" <<XML
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$fonts/none</dir><cachedir>$fonts/cache</cachedir></fontconfig>
XML
printf 'abc\r\n' >"$file"
FONTCONFIG_FILE="$fonts/fonts.conf" start_quill "$file"
type_text 'xyz'
keys Return ctrl+s
wait_for_bytes "$file" 'xyz\r\nabc\r\n' || fail "typing without fonts saved: $(od -c "$file")"
screenshot "$E2E_OUT/no-fonts.png" "$WIN"
keys ctrl+q
expect_clean_exit "no fonts"
echo "== No display: a message on standard error and exit code 1"
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$QUILL" "$file" \
    >"$E2E_OUT/nodisplay.out" 2>"$E2E_OUT/nodisplay.err"
code=$?
set -e
[ "$code" = 1 ] || fail "without a display Quill ended with $code: $(cat "$E2E_OUT/nodisplay.err")"
grep -qi "display" "$E2E_OUT/nodisplay.err" || fail "no message about the display"

echo "PASS"
