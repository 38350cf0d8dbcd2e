#!/usr/bin/env bash
# Quill under a long run of real keys: 100,000 presses from a fixed seed (every key of the key
# table, typing, and Control+S now and then), sent in batches that each end with a save; run
# under Xvfb at scale 1 only, as it is the longest test. After every batch the file on disk
# must equal the editing model's text byte for byte; after a warm-up the process's memory must
# not grow by more than the text and its undo history hold; at the end Quill must still answer a key and a
# save, and quit cleanly.
#
# QUILL_SOAK_KEYS and QUILL_SOAK_SEED change the run. Skipped in a sanitizer build (too slow).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"

if grep -q '^QUILL_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt" 2>/dev/null; then
    echo "SKIP: the soak test does not run in a sanitizer build"
    exit 0
fi
MODEL="$BUILD/tests/e2e/soak_model"
[ -x "$MODEL" ] || fail "no soak_model in $BUILD"
keys_total=${QUILL_SOAK_KEYS:-100000}
seed=${QUILL_SOAK_SEED:-20240917}

start_display
file="$E2E_OUT/soak.txt"
for i in $(seq 1 100); do printf 'Line %d of the soak text\r\n' "$i"; done >"$file"
start_quill "$file"

# Waits until the file holds exactly the bytes of the expected file.
wait_saved() {
    local expected=$1 timeout=${2:-60}
    local deadline=$((SECONDS + timeout))
    while [ $SECONDS -lt $deadline ]; do
        cmp -s "$file" "$expected" && return 0
        sleep 0.05
    done
    return 1
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status"; }

# Num Lock on: the keypad's level-1 keysyms then arrive as the digit keys. The page's height is
# measured the way a user would find it: Page Down from the top, then type there and save.
# Keypad 0 types "0" only with Num Lock on, which this also checks.
keys_fast Num_Lock
keys_fast ctrl+Home KP_Next KP_Insert numbersign ctrl+s
deadline=$((SECONDS + 30))
until grep -q '#' "$file"; do
    [ $SECONDS -lt $deadline ] || fail "the calibration keys were not saved"
    sleep 0.05
done
page_rows=$(grep -n '#' "$file" | head -1 | cut -d: -f1)
page_rows=$((page_rows - 1))
grep -q '^0#Line' "$file" || fail "Num Lock is not on: $(grep '#' "$file")"
[ "$page_rows" -gt 0 ] || fail "Page Down did not move the caret"
echo "page of $page_rows rows"
keys_fast ctrl+Home

plan="$E2E_OUT/soak"
mkdir -p "$plan"
batches=$("$MODEL" "$seed" "$keys_total" "$page_rows" "$file" "$plan") ||
    fail "soak_model could not plan the keys"
warm_batch=$(((batches + 9) / 10))

started=$SECONDS
rss_warm=0
rss_peak=0
for b in $(seq 1 "$batches"); do
    stem=$(printf '%s/batch-%04d' "$plan" "$b")
    # shellcheck disable=SC2046 # one key name per word
    keys_fast $(cat "$stem.keys") || fail "could not send the keys of batch $b"
    if ! wait_saved "$stem.expected" 60; then
        kill -0 "$APP_PID" 2>/dev/null || fail "Quill ended during batch $b"
        cmp "$file" "$stem.expected" | head -1 >&2 || true
        echo "lines of the model (<) and of the saved file (>):" >&2
        diff <(tr -d '\r' <"$stem.expected") <(tr -d '\r' <"$file") | head -20 >&2 || true
        fail "after batch $b the saved file differs from the model's text"
    fi
    rss=$(rss_kb)
    [ "$rss" -gt "$rss_peak" ] && rss_peak=$rss
    [ "$b" -eq "$warm_batch" ] && rss_warm=$rss
done
elapsed=$((SECONDS - started))
rss_end=$(rss_kb)
text_bytes=$(stat -c %s "$file")
echo "$keys_total keys in $batches batches, ${elapsed}s; file $text_bytes bytes," \
    "$(tr -cd '\n' <"$file" | wc -c) lines"
echo "memory: ${rss_warm} kB after the warm-up (batch $warm_batch), ${rss_end} kB at the end," \
    "peak ${rss_peak} kB"

# Growth after the warm-up stays within the text itself: 16 bytes of memory per byte of text
# (line nodes and their buffers), plus 4 MiB for the toolkit's caches, plus the undo history,
# which keeps a step of every edit: 128 bytes for each key sent after the warm-up.
growth=$(((rss_end - rss_warm) * 1024))
keys_after_warm_up=$((keys_total - keys_total * warm_batch / batches))
bound=$((4 * 1024 * 1024 + 16 * text_bytes + 128 * keys_after_warm_up))
[ "$growth" -le "$bound" ] ||
    fail "memory grew by $growth bytes after the warm-up, more than $bound for $text_bytes bytes of text"

# Still answering: one more line typed at the end of the text is saved.
cp "$plan/batch-$(printf '%04d' "$batches").expected" "$plan/final.expected"
printf 'END\r\n' >>"$plan/final.expected"
keys_fast ctrl+End E N D ctrl+s
wait_saved "$plan/final.expected" 30 || fail "Quill no longer answers keys"
keys_fast ctrl+q
# Waited for here, not in a subshell: only the shell that started Quill can read its exit code.
deadline=$((SECONDS + 30))
while kill -0 "$APP_PID" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "Control+Q did not end Quill"
    sleep 0.1
done
code=0
wait "$APP_PID" || code=$?
[ "$code" = 0 ] || fail "Quill ended with $code"
APP_PID=
rm -rf "$plan" # some megabytes of keys and expected texts
echo "PASS"
