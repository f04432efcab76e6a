#!/bin/sh
# Usage: check_natural_layout.sh CC HEADER
# Passes when the packed records of HEADER keep every offset without the
# packing, i.e. every field lies at a multiple of its own size: then hosts
# whose structures are always naturally aligned (VBA Types) can mirror the
# records field by field. The header's own static assertions do the check.
set -eu
cc=$1; header=$2
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
sed '/^#pragma pack/d' "$header" > "$dir/natural.h"
printf '#include "natural.h"\n' > "$dir/natural.c"
"$cc" -std=c11 -fsyntax-only "$dir/natural.c"
echo "$(basename "$header"): every record keeps its layout under natural alignment"
