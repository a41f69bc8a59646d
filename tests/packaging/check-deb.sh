#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree, unpacks it into a scratch
# root and checks what an installing user gets.
# Usage: check-deb.sh <build dir> <source dir> <scratch dir> <version>
set -euo pipefail
build=$1 source=$2 scratch=$3 version=$4
app_id=io.github.marovel.marovel

status=0
fail() {
    echo "FAIL: $*"
    status=1
}

rm -rf "$scratch"
mkdir -p "$scratch/out" "$scratch/root"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
shopt -s nullglob
debs=("$scratch"/out/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    echo "FAIL: expected one .deb in $scratch/out, found ${#debs[@]}"
    exit 1
fi
deb=${debs[0]}
echo "package: $deb"
dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = marovel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project is $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Section)" ] || fail "no Section"
[ -n "$(field Description)" ] || fail "no Description"

# Depends as bare package names, without version constraints.
depends=$(field Depends)
echo "Depends: $depends"
names=" $(echo "$depends" | tr ',|' '\n\n' | sed -e 's/(.*)//' -e 's/^ *//' -e 's/ *$//' | tr '\n' ' ') "
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6 fonts-ipafont-gothic; do
    case "$names" in
    *" $lib "*) ;;
    *) fail "Depends does not name $lib" ;;
    esac
done

# The Wayland platform plugin comes along where apt installs recommended packages.
case ", $(field Recommends), " in
*", qt6-wayland, "*) ;;
*) fail "Recommends does not name qt6-wayland: '$(field Recommends)'" ;;
esac
# Nothing is claimed that is not known: no homepage.
[ -z "$(field Homepage)" ] || fail "Homepage '$(field Homepage)' is given"
# Debian's policy: the maintainer's name and address, "name <address>".
[[ $(field Maintainer) =~ ^[^\<\>]*[^\<\>\ ]\ \<[^@\<\>\ ]+@[^@\<\>\ ]+\>$ ]] ||
    fail "Maintainer is not 'name <address>': '$(field Maintainer)'"
# The interface is in the desktop's language, Japanese or English: the description says both.
description=$(field Description)
[[ $description == *Japanese* && $description == *English* ]] ||
    fail "the description does not name both languages of the interface: $description"

# The licence, where Debian keeps it, in its machine-readable form, with the full text.
copyright=$root/usr/share/doc/marovel/copyright
if [ -f "$copyright" ]; then
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
        fail "the copyright file does not name its format"
    [ "$(grep -c '^License: MIT$' "$copyright")" = 2 ] ||
        fail "the copyright file does not give MIT for the files and its text"
    # The text, unindented, is the LICENSE file's from "Permission" on.
    awk '/^License: MIT$/ { n++; next } n == 2 && /^ / { print; next } n == 2 { exit }' "$copyright" |
        sed -e 's/^ //' -e 's/^\.$//' >"$scratch/licence.txt"
    sed -n '/^Permission/,$p' "$source/LICENSE" | cmp -s - "$scratch/licence.txt" ||
        fail "the licence text in the copyright file differs from LICENSE"
else
    fail "usr/share/doc/marovel/copyright is missing"
fi

# Nothing outside /usr, and only the program itself in bin.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"
binaries=$(cd "$root/usr/bin" 2>/dev/null && ls -A)
[ "$binaries" = marovel ] || fail "usr/bin holds '$binaries', expected only marovel"
bin=$root/usr/bin/marovel
[ -x "$bin" ] || fail "usr/bin/marovel is missing or not executable"
[ -f "$bin" ] && [ "$(head -c 4 "$bin" | od -An -c | tr -d ' ')" = '177ELF' ] ||
    fail "usr/bin/marovel is not an ELF program"

desktop=$root/usr/share/applications/marovel.desktop
if cmp -s "$desktop" "$source/resources/marovel.desktop"; then
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    icon_name=$(sed -n 's/^Icon=//p' "$desktop")
    [ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not in usr/bin"
else
    fail "usr/share/applications/marovel.desktop is missing or differs from resources/"
    icon_name=marovel
fi

for size in 16 32 48 64 128 256; do
    rel=${size}x${size}/apps
    cmp -s "$root/usr/share/icons/hicolor/$rel/$icon_name.png" \
        "$source/resources/icon/hicolor/$rel/marovel.png" ||
        fail "icon $rel/$icon_name.png is missing or differs from resources/"
done

metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
if cmp -s "$metainfo" "$source/resources/$app_id.metainfo.xml"; then
    launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
    [ -f "$root/usr/share/applications/$launchable" ] ||
        fail "the metainfo launches '$launchable', which the package does not hold"
else
    fail "usr/share/metainfo/$app_id.metainfo.xml is missing or differs from resources/"
fi

# The manual page where man looks for it, with the text the build wrote from
# packaging/marovel.1.in.
manpage=$root/usr/share/man/man1/marovel.1.gz
if [ -f "$manpage" ]; then
    gzip -dc "$manpage" | cmp -s - "$build/packaging/marovel.1" ||
        fail "usr/share/man/man1/marovel.1.gz differs from the build's packaging/marovel.1"
else
    fail "the manual page usr/share/man/man1/marovel.1.gz is missing"
fi

[ $status -eq 0 ] && echo "the package holds the program, its desktop entry, icons and metainfo"
exit $status
