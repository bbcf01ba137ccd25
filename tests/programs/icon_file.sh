#!/bin/sh
# The desktop entry's icon file is the program's icon table written as PNG:
# writing it again from the table gives the committed file byte for byte.
set -e
bin=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$bin/write_icon" "$out/velmora.png"
cmp "$out/velmora.png" "$source_dir/resources/velmora.png"
grep -q '^Icon=velmora$' "$source_dir/resources/velmora.desktop"
