#!/usr/bin/env bash
# Lists the C++ files that .clang-format would change, and fails when there are any.
# Run from anywhere inside the checkout; pass files to check only those.
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"
clang_format="${CLANG_FORMAT:-clang-format}"
if (($#)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
unformatted=()
for f in "${files[@]}"; do
  "$clang_format" --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if ((${#unformatted[@]})); then
  printf '%s\n' "${unformatted[@]}"
  echo "format-check: ${#unformatted[@]} of ${#files[@]} files are not formatted" >&2
  exit 1
fi
echo "format-check: all ${#files[@]} files formatted"
