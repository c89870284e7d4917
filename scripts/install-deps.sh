#!/usr/bin/env bash
# Installs every Debian package that building, testing, fuzzing and running kvq need.
# Only packages that are missing are installed; a machine that has them all is left alone.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  bison flex libfl-dev
  libfltk1.3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps imagemagick
  qpdf poppler-utils
  libxml2-dev libxml2-utils librsvg2-bin
  clang-14 libclang-rt-14-dev llvm-14
)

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
