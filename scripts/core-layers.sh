#!/usr/bin/env bash
# Checks that no include inside src/core runs back up: a folder includes only
# itself and the folders below it. The folders, lowest first:
#
#   model     the document, view state and number texts
#   canvas    the drawing surface and its recording
#   ops       statistics and the document operations
#   export    export writers, their write result and the save step
#   formats   reading and writing pattern files of every format
#   analysis  pattern figures, azimuth and elevation
#   design    synthesised patterns and RF exposure
#   list      the values list window's state
#   sheet     the screen sheet, its geometry and the power cursor
#   print     the printed page
#   draw      the one sheet entry: target, prepare step, draw
#   plot      the comparison plot
#   report    the one-page report
#
# Usage: scripts/core-layers.sh [SRC_CORE_DIR]   (exit 1 naming each include that runs up)
set -euo pipefail
core=${1:-$(dirname "${BASH_SOURCE[0]}")/../src/core}
layers=(model canvas ops export formats analysis design list sheet print draw plot report)

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

status=0
for dir in "$core"/*/; do
  folder=$(basename "$dir")
  if [[ -z ${rank[$folder]+set} ]]; then
    echo "src/core/$folder: not in the layer order of $0" >&2
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    used=$(sed -E 's#.*"core/([^/]+)/.*#\1#' <<<"$text")
    if [[ -z ${rank[$used]+set} ]]; then
      echo "${file#"$core"/}:$line: includes core/$used, which is in no layer" >&2
      status=1
    elif ((rank[$used] > rank[$folder])); then
      echo "src/core/${file#"$core"/}:$line: $folder includes $used, a higher layer" >&2
      status=1
    fi
  done < <(grep -HnE '^#include "core/' "$dir"* || true)
done
[[ $status -eq 0 ]] && echo "src/core: every include runs down (${layers[*]})"
exit $status
