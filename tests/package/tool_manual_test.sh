#!/usr/bin/env bash
# kvq-tool's manual page says what `kvq-tool --help` and `--version` say:
# every subcommand that --help names has its section in the page and no
# section names another; every line of --help (the usage lines and the exit
# status rule) stands in the rendered page; the page's version is the one
# `kvq-tool --version` prints, which is the project's. A subcommand added
# without its section fails here. Exits 77 (skipped) when mandoc is missing.
# Args: build dir, source root, project version.
set -u
build=$1
src=$2
version=$3
. "$src/tests/package/package_helpers.sh"
require_tools mandoc
make_scratch

tool=$build/kvq-tool
page=$build/dist/kvq-tool.1.gz
"$tool" --help >"$work/help.txt" || fail "kvq-tool --help failed"
zcat "$page" >"$work/page.1" || fail "cannot read $page"

# The subcommands --help names, and the sections of the page's COMMANDS.
sed -n 's/^  kvq-tool \([a-z][a-z0-9-]*\).*/\1/p' "$work/help.txt" | sort >"$work/commands.txt"
[ -s "$work/commands.txt" ] || fail "kvq-tool --help names no subcommand"
awk '/^\.SH / { in_commands = ($2 == "COMMANDS") } in_commands && /^\.SS / { print $2 }' \
    "$work/page.1" | sort >"$work/sections.txt"
diff "$work/commands.txt" "$work/sections.txt" >"$work/sections.diff" ||
    fail "subcommands of --help (<) and sections of kvq-tool.1 (>) differ: $(cat "$work/sections.diff")"

# Every line of --help but its headings in the rendered page, white space aside.
flat() { tr -s ' \n\t' '   ' | sed 's/^ //; s/ $//'; }
rendered=" $(mandoc -T ascii "$work/page.1" | sed 's/.\x08//g' | flat) "
while IFS= read -r line; do
    line=$(printf '%s' "$line" | flat)
    [[ -z "$line" || "$line" == *: ]] && continue
    [[ "$rendered" == *" $line "* ]] || fail "kvq-tool.1 does not say: $line"
done <"$work/help.txt"

# One version: the project's, printed by --version and carried by the page.
[ "$("$tool" --version)" = "kvq-tool $version" ] || fail "kvq-tool --version: $("$tool" --version)"
grep -q "^\.TH KVQ\\\\-TOOL 1 [^ ]* \"kvq $version\"" "$work/page.1" ||
    fail "the page is not that of kvq $version: $(grep '^\.TH' "$work/page.1")"

echo "PASS: tool_manual"
