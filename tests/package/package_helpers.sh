# Helpers of the installing and packaging tests, sourced by them.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Ends the test as skipped (status 77) when one of the named programs is missing.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is missing (scripts/install-deps.sh installs it)"
            exit 77
        fi
    done
}

# A scratch folder in $work, removed when the test ends.
make_scratch() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}
