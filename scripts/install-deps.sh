#!/usr/bin/env bash
# Installs the Debian packages one kind of work on kvq needs; only packages
# that are missing are installed, and a machine that has them all is left
# alone.
# Usage: scripts/install-deps.sh [run|test|fuzz|package]...   (run when none is named)
#   run      building kvq and kvq-tool, and running them
#   test     run, plus the tests (GoogleTest, Xvfb, xdotool, xclip, the PDF checkers,
#            the desktop file, metainfo and manual page checkers, lintian),
#            the sanitizer build, the benchmarks and the screenshot
#   fuzz     run, plus clang and libFuzzer
#   package  run, plus what CPack needs to build the Debian package
set -euo pipefail

run=(cmake make g++ pkg-config bison flex libfl-dev libfltk1.3-dev libxml2-dev librsvg2-bin
     libgraphviz-dev)
package=(dpkg-dev file)
test=(libgtest-dev libgmock-dev libbenchmark-dev
      xvfb xauth xdotool xclip x11-apps x11-utils imagemagick
      qpdf poppler-utils libxml2-utils
      desktop-file-utils shared-mime-info libglib2.0-bin appstream mandoc lintian
      "${package[@]}")
fuzz=(clang-14 libclang-rt-14-dev llvm-14)

[ $# -eq 0 ] && set -- run
packages=("${run[@]}")
for group in "$@"; do
  case "$group" in
    run) ;;
    test) packages+=("${test[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    package) packages+=("${package[@]}") ;;
    *) echo "usage: $0 [run|test|fuzz|package]..." >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
