#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the sources under src/ that the build
# compiles, and fails when it reports anything. Needs a configured and built tree with
# compile_commands.json (the Qt sources include files the build generates):
#   cmake -S . -B build -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON && cmake --build build
#   scripts/tidy-check.sh [BUILD_DIR] [FILE...]
# Files of another system (*_windows.cpp on Linux) are not in the build and are skipped.
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"
build="${1:-build}"
shift $(($# ? 1 : 0))
clang_tidy="${CLANG_TIDY:-clang-tidy}"
if [[ ! -f "$build/compile_commands.json" ]]; then
  echo "tidy-check: no $build/compile_commands.json; configure with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
  exit 2
fi
if (($#)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'src/*.cpp')
fi
checked=()
for f in "${files[@]}"; do
  grep -qF "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && checked+=("$f")
done
if ((${#checked[@]} == 0)); then
  echo "tidy-check: none of the files is in $build/compile_commands.json" >&2
  exit 2
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
failed=0
for f in "${checked[@]}"; do
  # clang-tidy exits 0 on warnings; what counts is whether it printed any.
  "$clang_tidy" -p "$build" --quiet "$f" >"$log" 2>&1 || failed=1
  if grep -qE '(warning|error):' "$log"; then
    grep -v ' warnings\? generated\.$' "$log"
    failed=1
  fi
done
if ((failed)); then
  echo "tidy-check: clang-tidy reported findings in ${#checked[@]} files checked" >&2
  exit 1
fi
echo "tidy-check: ${#checked[@]} files clean"
