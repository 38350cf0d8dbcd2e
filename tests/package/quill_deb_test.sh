#!/usr/bin/env bash
# Builds the Debian package in a scratch Release build and checks it from the outside: its
# fields and dependencies, exactly the files it holds, that the programs start from it, that
# its desktop entries and metadata validate, and that lintian finds no error. Nothing is
# installed on this machine. Usage: quill_deb_test.sh SOURCE_DIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/lib.sh"
source=${1:?usage: $0 SOURCE_DIR}

need_tools cmake cpack ninja dpkg-buildflags dpkg-deb dpkg-shlibdeps file gzip desktop-file-validate appstreamcli lintian
scratch="$E2E_OUT"
build="$scratch/build"
trap 'rm -rf "$build" "$scratch/root"' EXIT
# As scripts/package builds it; the programs alone must build without GoogleTest and Google
# Benchmark.
CFLAGS=$(dpkg-buildflags --get CFLAGS) CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS) \
    LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    --no-warn-unused-cli -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    >"$scratch/configure.log" 2>&1 || fail "configure failed: $(tail -20 "$scratch/configure.log")"
cmake --build "$build" -j 4 >"$scratch/build.log" 2>&1 || fail "build failed: $(tail -30 "$scratch/build.log")"
(cd "$build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1 || fail "cpack failed: $(tail -30 "$scratch/cpack.log")"
debs=("$build"/quill_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package: ${debs[*]}"
deb=${debs[0]}

echo "== Fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quill ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.0.0.1 ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = editors ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
echo "Depends: $depends"
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for package in fonts-liberation libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
    grep -qxF "$package" <<<"$names" || fail "no dependency on $package: $depends"
done
# Native Wayland sessions need Qt's plugin for it; recommended, so it comes by default.
recommends=$(field Recommends)
# Qt's own dialogs speak the user's language only with Qt's translations.
for package in qt6-wayland qt6-translations-l10n; do
    grep -qxF "$package" <<<"$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$recommends")" ||
        fail "$package is not recommended: $recommends"
done
# Qt's test library and the test frameworks belong to the tests, never to the programs.
for package in libqt6test6 libgtest libbenchmark; do
    ! grep -q "$package" <<<"$depends" || fail "a dependency on $package: $depends"
done

echo "== Files"
expected="./usr/bin/moth
./usr/bin/quill
./usr/share/applications/moth.desktop
./usr/share/applications/quill.desktop
./usr/share/doc/quill/changelog.gz
./usr/share/doc/quill/copyright
./usr/share/icons/hicolor/128x128/apps/moth.png
./usr/share/icons/hicolor/128x128/apps/quill.png
./usr/share/icons/hicolor/16x16/apps/moth.png
./usr/share/icons/hicolor/16x16/apps/quill.png
./usr/share/icons/hicolor/256x256/apps/moth.png
./usr/share/icons/hicolor/256x256/apps/quill.png
./usr/share/icons/hicolor/32x32/apps/moth.png
./usr/share/icons/hicolor/32x32/apps/quill.png
./usr/share/icons/hicolor/48x48/apps/moth.png
./usr/share/icons/hicolor/48x48/apps/quill.png
./usr/share/icons/hicolor/64x64/apps/moth.png
./usr/share/icons/hicolor/64x64/apps/quill.png
./usr/share/icons/hicolor/scalable/apps/moth.svg
./usr/share/icons/hicolor/scalable/apps/quill.svg
./usr/share/man/man1/moth.1.gz
./usr/share/man/man1/quill.1.gz
./usr/share/man/ru/man1/moth.1.gz
./usr/share/man/ru/man1/quill.1.gz
./usr/share/metainfo/example.quill.moth.metainfo.xml
./usr/share/metainfo/example.quill.quill.metainfo.xml"
files=$(dpkg-deb -c "$deb" | grep -v '^d' | awk '{print $6}' | sort)
[ "$files" = "$expected" ] || fail "the package holds: $files"
owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
[ "$owners" = root/root ] || fail "files not owned by root: $owners"

echo "== The programs start from the package"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for program in quill moth; do
    name=$(tr q-r Q-R <<<"$program" | sed 's/^m/M/')
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version) ||
        fail "$program --version failed"
    [ "$out" = "$(printf '%s, Version 1.0\n1.0.0.1' "$name")" ] || fail "$program --version printed: $out"
    file "$root/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
    entry="$root/usr/share/applications/$program.desktop"
    desktop-file-validate "$entry" || fail "$program.desktop is not valid"
    grep -qx "StartupWMClass=$program" "$entry" || fail "$program.desktop does not name the windows' class"
    appstreamcli validate --no-net "$root/usr/share/metainfo/example.quill.$program.metainfo.xml" ||
        fail "the metadata of $program is not valid"
done
grep -qx 'Exec=quill --shell-open %f' "$root/usr/share/applications/quill.desktop" ||
    fail "quill.desktop: $(grep ^Exec= "$root/usr/share/applications/quill.desktop")"
grep -qx 'Exec=moth' "$root/usr/share/applications/moth.desktop" ||
    fail "moth.desktop: $(grep ^Exec= "$root/usr/share/applications/moth.desktop")"

echo "== lintian"
lintian --tag-display-limit 0 --info "$deb" >"$scratch/lintian.log" 2>&1 || true
cat "$scratch/lintian.log"
! grep -q '^E:' "$scratch/lintian.log" || fail "lintian found errors"
echo "PASS"
