#!/usr/bin/env bash
# The Debian package: built once with CPack, its control fields and file
# list checked, unpacked into a scratch root (dpkg -x) where the installed
# kvq-tool works on a sample chart, and lintian finds no error in it.
# lintian's report is printed whole. Exits 77 (skipped) when a tool is missing.
# Args: build dir, source root, project version.
set -u
build=$1
src=$2
version=$3
. "$src/tests/package/package_helpers.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps lintian
make_scratch

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=$work/out/kvq_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

# Control fields: the project's version, and dependencies found by dpkg-shlibdeps.
[ "$(dpkg-deb -f "$deb" Package)" = kvq ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libfltk1.3 libfltk-images1.3 libstdc++6; do
    [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] ||
        fail "Depends lacks $lib: $depends"
done
for field in Maintainer Section Description Homepage; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "no $field field"
done

# Every file the package installs, and no other.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/files.txt"
sort >"$work/expected.txt" <<'FILES'
./usr/bin/kvq
./usr/bin/kvq-tool
./usr/share/applications/io.github.kvq.kvq.desktop
./usr/share/doc/kvq/changelog.gz
./usr/share/doc/kvq/copyright
./usr/share/icons/hicolor/256x256/apps/io.github.kvq.kvq.png
./usr/share/icons/hicolor/48x48/apps/io.github.kvq.kvq.png
./usr/share/icons/hicolor/scalable/apps/io.github.kvq.kvq.svg
./usr/share/lintian/overrides/kvq
./usr/share/man/man1/kvq-tool.1.gz
./usr/share/man/man1/kvq.1.gz
./usr/share/metainfo/io.github.kvq.kvq.metainfo.xml
./usr/share/mime/packages/io.github.kvq.kvq.xml
FILES
diff "$work/expected.txt" "$work/files.txt" >"$work/files.diff" ||
    fail "file list differs (< expected, > packaged): $(cat "$work/files.diff")"

# The installed kvq-tool on a sample chart.
root=$work/root
dpkg -x "$deb" "$root" || fail "dpkg -x"
tool=$root/usr/bin/kvq-tool
out=$("$tool" check "$src/examples/tank.gt" 2>/dev/null)
[ $? -eq 0 ] && [ "$out" = "No error detected ..." ] || fail "installed kvq-tool check: '$out'"
"$tool" pdf "$src/examples/tank.gt" "$work/tank.pdf" || fail "installed kvq-tool pdf"
[ "$(head -c 5 "$work/tank.pdf")" = "%PDF-" ] || fail "installed kvq-tool pdf wrote no PDF"

# lintian: no error (warnings and notes are printed for the reader).
lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1
status=$?
echo "lintian:"
grep -v '^running with root privileges' "$work/lintian.txt"
[ $status -eq 0 ] || fail "lintian reports errors"

echo "PASS: deb_package"
