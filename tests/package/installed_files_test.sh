#!/usr/bin/env bash
# `cmake --install` into a scratch prefix, then the installed desktop entry,
# chart file type, icons, metainfo and manual pages checked with the tools
# a Debian desktop and Debian itself use. Exits 77 (skipped) when a tool is
# missing.
# Args: build dir, source root, project version.
set -u
build=$1
src=$2
version=$3
id=io.github.kvq.kvq
. "$src/tests/package/package_helpers.sh"
require_tools desktop-file-validate appstreamcli mandoc update-mime-database gio file
make_scratch

prefix=$work/prefix
share=$prefix/share
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$work/install.log")"
[ -x "$prefix/bin/kvq" ] && [ -x "$prefix/bin/kvq-tool" ] || fail "the programs are not in bin/"

# Desktop entry: valid, and naming the program, the icon and the file type.
desktop=$share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
for line in 'Exec=kvq %f' "Icon=$id" 'Terminal=false' 'StartupWMClass=Kvq' 'MimeType=text/x-kvq-grafcet;'; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry has no line '$line'"
done

# Icon: the SVG and its renderings, named after the entry's Icon.
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 48 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    file "$png" | grep -q "PNG image data, $size x $size," || fail "$png: $(file "$png")"
done

# AppStream metainfo: valid, with this version's release and the file type.
metainfo=$share/metainfo/$id.metainfo.xml
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q '<mediatype>text/x-kvq-grafcet</mediatype>' "$metainfo" || fail "the metainfo provides no file type"

# Manual pages: compressed, lint-clean, and of this version.
for page in kvq kvq-tool; do
    gz=$share/man/man1/$page.1.gz
    gzip -t "$gz" || fail "$gz is not gzip-compressed"
    out=$(mandoc -T lint "$gz" 2>&1) || fail "mandoc -T lint $page.1: $out"
    [ -z "$out" ] || fail "mandoc -T lint $page.1: $out"
    zcat "$gz" | grep -q "^\.TH .* \"kvq $version\"" || fail "$page.1 is not the page of kvq $version"
done

# File type: the database accepts the package, and a chart is recognised by
# its name and, without the extension, by its first keyword line; a text
# that only begins like a chart is not claimed.
update-mime-database "$share/mime" || fail "update-mime-database rejects the file type"
mkdir "$work/files"
cp "$src/examples/tank.gt" "$work/files/tank.gt"
cp "$src/examples/tank.gt" "$work/files/chart_without_extension"
printf 'Name: shopping list\r\n\r\nbread\r\nmilk\r\n' >"$work/files/name_line_only"
while read -r name expected; do
    type=$(XDG_DATA_HOME=$share XDG_DATA_DIRS=$share gio info -a standard::content-type \
               "$work/files/$name" | sed -n 's/^ *standard::content-type: //p')
    [ "$type" = "$expected" ] || fail "$name: content type '$type', expected '$expected'"
done <<'CASES'
tank.gt text/x-kvq-grafcet
chart_without_extension text/x-kvq-grafcet
name_line_only text/plain
CASES

echo "PASS: installed_files"
