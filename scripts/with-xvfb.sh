#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, with the screen that the
# GUI tests, the end-to-end tests, the GUI benchmarks and the screenshot
# expect: one screen of 1280x1024 pixels in 24-bit colour.
# Usage: scripts/with-xvfb.sh COMMAND [ARG...]
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
