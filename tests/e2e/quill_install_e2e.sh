#!/usr/bin/env bash
# The install target puts both programs, their desktop entries, metadata, manual pages and icons
# under a prefix, only under names of their own, and the installed programs run from there
# without rewriting what was installed.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/quill_common.sh"

need_tools identify desktop-file-validate
prefix="$E2E_OUT/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$E2E_OUT/install.log" || fail "the install failed"
for file in bin/quill bin/moth share/applications/quill.desktop share/applications/moth.desktop \
    share/metainfo/example.quill.quill.metainfo.xml share/metainfo/example.quill.moth.metainfo.xml \
    share/man/man1/quill.1.gz share/man/man1/moth.1.gz \
    share/man/ru/man1/quill.1.gz share/man/ru/man1/moth.1.gz; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
done
# "man -L ru" finds the Russian pages, and plain man the English ones.
if command -v man >/dev/null; then
    for program in quill moth; do
        # A UTF-8 character set, in which the Russian page can be shown and read.
        page=$(MANPATH="$prefix/share/man" MANWIDTH=80 LC_ALL=C.UTF-8 man -L ru "$program" 2>&1 |
            LC_ALL=C.UTF-8 col -b)
        grep -q '^ИМЯ' <<<"$page" || fail "man -L ru $program shows: $(head -5 <<<"$page")"
        page=$(MANPATH="$prefix/share/man" MANWIDTH=80 LANG=C man -L C "$program" 2>&1 | col -b)
        grep -q '^NAME' <<<"$page" || fail "man $program shows: $(head -5 <<<"$page")"
    done
fi
# Large sizes too: a launcher scaled up from 48 pixels shows a blurred icon.
for size in 256 128 64 48 32 16; do
    for program in quill moth; do
        icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$program.png"
        [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] ||
            fail "the ${size} pixel icon of $program is missing or has the wrong size"
    done
done
for program in quill moth; do
    icon="$prefix/share/icons/hicolor/scalable/apps/$program.svg"
    grep -q '<svg ' "$icon" 2>/dev/null || fail "the scalable icon of $program is missing"
done
# An icon under a theme's own name (text-plain) would replace the theme's for every text file.
others=$(cd "$prefix/share/icons" && find . -type f ! -name quill.png ! -name moth.png \
    ! -name quill.svg ! -name moth.svg)
[ -z "$others" ] || fail "icons under names that are not the programs' own: $others"

for program in quill moth; do
    entry="$prefix/share/applications/$program.desktop"
    desktop-file-validate "$entry" || fail "the installed $program.desktop is not valid"
    grep -qx "Icon=$program" "$entry" || fail "$program.desktop does not use the installed icon"
    grep -qx "StartupWMClass=$program" "$entry" || fail "$program.desktop does not name the windows' class"
done
grep -qx "Exec=$prefix/bin/quill --shell-open %f" "$prefix/share/applications/quill.desktop" ||
    fail "Exec does not name the installed quill"
grep -qx "Exec=$prefix/bin/moth" "$prefix/share/applications/moth.desktop" ||
    fail "Exec does not name the installed moth"

out=$(env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/quill" --version) || fail "the installed quill does not run"
[ "$out" = "$(printf 'Quill, Version 1.0\n1.0.0.1')" ] || fail "--version printed: $out"
out=$(env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/moth" --version) || fail "the installed moth does not run"
[ "$out" = "$(printf 'Moth, Version 1.0\n1.0.0.1')" ] || fail "moth --version printed: $out"
# The installed Quill's first start leaves the installed entry as it is: installed into the
# user's own data folder (a ~/.local prefix)...
start_xvfb
QUILL="$prefix/bin/quill"
entry="$prefix/share/applications/quill.desktop"
cp "$entry" "$E2E_OUT/installed.desktop"
XDG_DATA_HOME="$prefix/share" start_quill
keys ctrl+q
expect_clean_exit "the installed Quill"
cmp -s "$entry" "$E2E_OUT/installed.desktop" || fail "the first start rewrote the installed entry: $(cat "$entry")"
# ... or into one of the desktop's data folders, as a package does: then it writes none of its own.
export XDG_DATA_DIRS="$prefix/share:/usr/share"
start_quill
keys ctrl+q
expect_clean_exit "the installed Quill"
[ ! -e "$XDG_DATA_HOME/applications/quill.desktop" ] || fail "an entry was written beside the installed one"
echo "PASS"
