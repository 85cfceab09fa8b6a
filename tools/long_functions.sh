#!/bin/sh
# Lists the program's C++ functions longer than a number of lines (100 by
# default), longest first, as "lines file:start name", then their count.
#
# Usage: tools/long_functions.sh [LINES]
#
# Reads the C++ files git tracks in the program's folders (tests/, tools/ and
# build/ aside) with Universal Ctags (Debian's universal-ctags), which gives
# each function's first and last line; the lambdas inside a function count as
# part of it, not as functions of their own. Lines are counted from the line
# of the function's name to its closing brace, both included.
set -eu

limit=${1:-100}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if ! ctags --version 2>/dev/null | grep -q 'Universal Ctags'; then
    echo "long_functions.sh: Universal Ctags is needed (apt-get install universal-ctags)" >&2
    exit 2
fi

list=$(mktemp)
trap 'rm -f "$list"' EXIT
git ls-files -- '*.cpp' '*.cc' '*.h' '*.hpp' | grep -Ev '^(tests|tools|build)/' >"$list"

ctags --fields=+ne --c++-kinds=f -o - -L "$list" 2>/dev/null |
    awk -F '\t' -v limit="$limit" '
        $1 ~ /^__anon/ { next }
        {
            start = ""; end = ""
            for (i = 4; i <= NF; i++) {
                if ($i ~ /^line:/) start = substr($i, 6)
                if ($i ~ /^end:/) end = substr($i, 5)
            }
            if (start == "" || end == "") next
            lines = end - start + 1
            if (lines > limit) printf "%d %s:%d %s\n", lines, $2, start, $1
        }' |
    sort -k1,1nr -k2,2 |
    awk -v limit="$limit" '{ print } END { printf "%d functions over %d lines\n", NR, limit }'
