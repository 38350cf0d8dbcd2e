#!/usr/bin/env bash
# The install target puts quill, its desktop entry and its icons under a prefix, and the
# installed program runs from there.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"

prefix="$E2E_OUT/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$E2E_OUT/install.log" || fail "the install failed"
for file in bin/quill share/applications/quill-document.desktop \
    share/icons/hicolor/48x48/apps/quill.png share/icons/hicolor/32x32/apps/quill.png \
    share/icons/hicolor/16x16/apps/quill.png share/icons/hicolor/32x32/mimetypes/text-plain.png \
    share/icons/hicolor/16x16/mimetypes/text-plain.png; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
done
for size in 48 32 16; do
    [ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/quill.png")" = "${size}x${size}" ] ||
        fail "the ${size} pixel icon has the wrong size"
done
entry="$prefix/share/applications/quill-document.desktop"
desktop-file-validate "$entry" || fail "the installed desktop entry is not valid"
grep -qx "Exec=$prefix/bin/quill --shell-open %f" "$entry" || fail "Exec does not name the installed quill"
grep -qx "Icon=quill" "$entry" || fail "the entry does not use the installed icon"
out=$(env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/quill" --version) || fail "the installed quill does not run"
[ "$out" = "$(printf 'Quill, Version 1.0\n1.0.0.1')" ] || fail "--version printed: $out"
echo "PASS"
