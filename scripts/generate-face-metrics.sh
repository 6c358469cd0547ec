#!/bin/sh
# Regenerates src/core/canvas/FaceMetricsData.cpp, the metrics the SVG and HTML outputs
# measure their texts with, from the Liberation Sans font files.
# Usage: scripts/generate-face-metrics.sh [FONT_FOLDER]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
fonts=${1:-/usr/share/fonts/truetype/liberation2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++20 -O1 -fPIC -o "$work/generator" "$root/scripts/face-metrics/FaceMetricsGenerator.cpp" \
  $(pkg-config --cflags --libs Qt6Gui)
"$work/generator" "$fonts/LiberationSans-Regular.ttf" "$fonts/LiberationSans-Bold.ttf" \
  "$fonts/LiberationSans-Italic.ttf" "$fonts/LiberationSans-BoldItalic.ttf" >"$work/FaceMetricsData.cpp"
# Laid out as every other source file, so that regenerating changes only numbers.
"${CLANG_FORMAT:-clang-format}" --style=file:"$root/.clang-format" "$work/FaceMetricsData.cpp" \
  >"$root/src/core/canvas/FaceMetricsData.cpp"
