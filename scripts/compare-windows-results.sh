#!/usr/bin/env bash
# Checks that the Windows build, run under Wine, gives the Linux build's results:
#   - `info --json` of every example: the same JSON values, apart from "file" (the path
#     as it was given) and the last bits (up to 4 units) of a number that went through
#     the C library's mathematics, whose MinGW and glibc versions round differently;
#   - every `export` (probe, comstudy, csv, edx; components h and v) and every
#     `convert --to` format of every example: the same bytes;
#   - the directional example's sheet on screen and on paper, and its plot: the same
#     drawing record (`render -o x.jsonl`) and PNGs that differ only where text is
#     smoothed differently.
#
#   scripts/compare-windows-results.sh LINUX_BUILD WINDOWS_BUILD
#
# PNG measure: a pixel differs when one of its colour channels differs by more than 64
# (of 255); fewer than 0.05 % of a picture's pixels may differ (about 480 of the screen
# sheet's), and the two pictures must have the same size. Both systems draw the same
# Liberation Sans files; the only room left is glyph smoothing, which moves a few edge
# pixels of letters. Everything else is checked by the drawing records, which must be
# byte for byte equal; the picture check adds what a record cannot show, such as a logo
# or image drawn blank (the logo alone is some 650 pixels of the sheet).
#
# Wine: $WINE (default /usr/lib/wine/wine64). Without $WINEPREFIX a fresh prefix is made
# in a temporary folder, with Liberation Sans in its font folder, and removed at the end.
# The Qt DLLs come from the prefix the Windows build was configured with
# (VANTREL_WINDOWS_PREFIX in its CMakeCache.txt) unless $WINEPATH is set.
# A run whose Windows side differs is run there once more and that run is compared
# (Wine under load now and then fails to start a program); each such run is said.
# Exit status: 0 all equal, 1 a difference, 2 usage or set-up failure.
set -euo pipefail
started=$SECONDS

if (($# != 2)); then
  echo "usage: $0 LINUX_BUILD WINDOWS_BUILD" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
linux_exe="$(realpath "$1")/vantrel"
windows_dir="$(realpath "$2")"
windows_exe="$windows_dir/vantrel.exe"
wine="${WINE:-/usr/lib/wine/wine64}"
for f in "$linux_exe" "$windows_exe" "$wine"; do
  [[ -x "$f" ]] || { echo "compare-windows-results: $f is missing" >&2; exit 2; }
done
for tool in python3 convert cmp; do
  command -v "$tool" >/dev/null || { echo "compare-windows-results: $tool is not installed" >&2; exit 2; }
done

work="$(mktemp -d -t vantrel-compare-XXXXXX)"
own_prefix=0
cleanup() {
  if ((own_prefix)); then WINEPREFIX="$work/wine" "${wine%/*}/wineserver" -k 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

export WINEDEBUG=-all
if [[ -z "${WINEPATH:-}" ]]; then
  qt_prefix=$(sed -n 's/^VANTREL_WINDOWS_PREFIX:[A-Z]*=//p' "$windows_dir/CMakeCache.txt" 2>/dev/null || true)
  [[ -n "$qt_prefix" ]] || { echo "compare-windows-results: set WINEPATH to the Qt DLLs' folder" >&2; exit 2; }
  export WINEPATH="$qt_prefix/bin"
fi
if [[ -z "${WINEPREFIX:-}" ]]; then
  export WINEPREFIX="$work/wine"
  own_prefix=1
  "$wine" wineboot -i >/dev/null 2>&1
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf "$fonts/"
fi
echo "compare-windows-results: $linux_exe against $windows_exe (Wine prefix $WINEPREFIX)"

# Both programs run in the same folder with the same relative paths, so that nothing
# the files hold can differ by the folder they were made in. Wine maps / to drive Z:.
mkdir -p "$work/linux" "$work/windows"
cp -r "$root/examples" "$work/examples"
cd "$work"
examples=()
for f in examples/*; do examples+=("$f"); done

compared=0 differences=0
same() { compared=$((compared + 1)); }
differ() {
  compared=$((compared + 1)) differences=$((differences + 1))
  echo "DIFFERS: $*"
}
# run SIDE ARGS...: the program of SIDE (linux or windows) on ARGS; its exit status in $rc.
run() {
  local side=$1
  shift
  rc=0
  if [[ $side == linux ]]; then
    "$linux_exe" "$@" 2>/dev/null || rc=$?
  else
    "$wine" "$windows_exe" "$@" 2>/dev/null || rc=$?
  fi
}
# both NAME ARGS...: runs ARGS on both sides, with the word OUT in ARGS standing for the
# side's own output folder; the exit statuses must match.
both() {
  local name=$1 side a
  shift
  local -A status
  for side in linux windows; do
    local args=()
    for a in "$@"; do args+=("${a//OUT/$side}"); done
    run "$side" "${args[@]}" >"$side/$name.stdout"
    status[$side]=$rc
  done
  last_status=${status[linux]}
  if [[ ${status[linux]} != "${status[windows]}" ]]; then windows_again "$name" "$@"; fi
}
# windows_again NAME ARGS...: the Windows side of `both` once more (Wine under load now
# and then fails to start a program), said; that run's exit status must be Linux's.
windows_again() {
  local name=$1 a args=()
  shift
  for a in "$@"; do args+=("${a//OUT/windows}"); done
  run windows "${args[@]}" >"windows/$name.stdout"
  echo "compare-windows-results: $name: the Windows side differed and ran a second time"
  if [[ $rc != "$last_status" ]]; then
    differ "$name: exit status $last_status on Linux, $rc on Windows"
    return 1
  fi
}
# same_files DIR: every file of linux/DIR and windows/DIR, the same names and bytes.
same_files() {
  local dir=$1 f
  if [[ "$(cd "linux/$dir" && ls -A)" != "$(cd "windows/$dir" && ls -A)" ]]; then
    differ "$dir: other files: $(cd "linux/$dir" && ls -A | tr '\n' ' ')/ $(cd "windows/$dir" && ls -A | tr '\n' ' ')"
    return
  fi
  for f in "linux/$dir"/*; do
    if cmp -s "$f" "windows/$dir/${f##*/}"; then same; else differ "$dir/${f##*/}: other bytes"; fi
  done
}
# files_alike DIR: whether linux/DIR and windows/DIR hold the same names and bytes.
files_alike() {
  diff -r "linux/$1" "windows/$1" >/dev/null 2>&1
}
# both_files DIR ARGS...: both, then same_files on DIR; when the files differ, the
# Windows side runs once more into an empty folder, as `both` does for an exit status.
both_files() {
  local dir=$1
  shift
  both "$dir" "$@" || return
  if ! files_alike "$dir"; then
    rm -rf "windows/$dir" && mkdir -p "windows/$dir"
    windows_again "$dir" "$@" || return
  fi
  same_files "$dir"
}

# info --json, one example at a time.
info_files=0
for f in "${examples[@]}"; do
  name="info-${f##*/}"
  both "$name" info --json "$f" || continue
  if ((last_status != 0)); then
    same  # refused on both (not a pattern file)
    continue
  fi
  info_files=$((info_files + 1))
  if python3 - "linux/$name.stdout" "windows/$name.stdout" "$name" <<'EOF'; then same; else differ "$name: other JSON values"; fi
import json, math, sys
a, b = (json.load(open(p, encoding="utf-8")) for p in sys.argv[1:3])
for d in (a, b):
    d.pop("file", None)
# A figure computed through the C library's log10, pow or sqrt may end in other last
# bits: MinGW's and glibc's do not round alike. Everything else must be equal.
worst, near = 0, []
def equal(x, y, at):
    global worst
    if isinstance(x, float) and isinstance(y, float):
        if x == y:
            return True
        ulps = abs(x - y) / math.ulp(max(abs(x), abs(y)))
        if ulps <= 4:
            worst = max(worst, ulps)
            near.append(at)
            return True
        return False
    if type(x) is not type(y):
        return False
    if isinstance(x, dict):
        return x.keys() == y.keys() and all(equal(x[k], y[k], f"{at}.{k}") for k in x)
    if isinstance(x, list):
        return len(x) == len(y) and all(equal(u, v, f"{at}[{i}]") for i, (u, v) in enumerate(zip(x, y)))
    return x == y
ok = equal(a, b, "")
if near:
    print(f"compare-windows-results: {sys.argv[3]}: {len(near)} values differ in their last bits "
          f"(at most {worst:.0f} ulp): {', '.join(near)}")
sys.exit(0 if ok else 1)
EOF
done
echo "compare-windows-results: info --json of ${#examples[@]} examples ($info_files patterns)"

# export: every format and component, all examples at once into a folder per side.
for format in probe comstudy csv edx; do
  for component in h v; do
    dir="export-$format-$component"
    mkdir -p "linux/$dir" "windows/$dir"
    both_files "$dir" export "$format" "$component" "${examples[@]}" -d "OUT/$dir"
  done
done
echo "compare-windows-results: export probe, comstudy, csv, edx x h, v of every example"

# convert: every format `convert --to` offers, read from its own help.
# The option's description, with the lines the help wraps it onto joined.
mapfile -t formats < <("$linux_exe" help convert |
                        awk '/--to <FORMAT>/ { on = 1; sub(/.*Write FORMAT: /, ""); text = $0; next }
                             on && /^ +[^ -]/ { sub(/^ +/, " "); text = text $0; next }
                             on { on = 0 } END { print text }' |
                        sed 's/ (.*//; s/ or /, /g' | tr -d ' ' | tr ',' '\n' | grep .)
((${#formats[@]} > 0)) || { echo "compare-windows-results: no --to formats in 'vantrel help convert'" >&2; exit 2; }
for format in "${formats[@]}"; do
  dir="convert-$format"
  mkdir -p "linux/$dir" "windows/$dir"
  both_files "$dir" convert --to "$format" "${examples[@]}" -d "OUT/$dir"
done
echo "compare-windows-results: convert --to ${formats[*]} of every example"

# Pictures of the directional example: the drawing records byte for byte, the PNGs by
# the measure above.
sheet=examples/KVXR-directional.fig
mkdir -p linux/pictures windows/pictures
both render-jsonl render "$sheet" -o OUT/pictures/sheet.jsonl && true
both render-paper-jsonl render --paper "$sheet" -o OUT/pictures/paper.jsonl && true
both render-png render "$sheet" -o OUT/pictures/sheet.png && true
both render-paper-png render --paper "$sheet" -o OUT/pictures/paper.png && true
both plot-png plot "$sheet" -o OUT/pictures/plot.png && true
for f in sheet.jsonl paper.jsonl; do
  if cmp -s "linux/pictures/$f" "windows/pictures/$f"; then same; else differ "pictures/$f: other drawing"; fi
done
for f in sheet.png paper.png plot.png; do
  a="linux/pictures/$f" b="windows/pictures/$f"
  if [[ ! -s $a || ! -s $b ]]; then
    differ "pictures/$f: not written"
    continue
  fi
  size_a=$(convert "$a" -format '%wx%h' info:) size_b=$(convert "$b" -format '%wx%h' info:)
  if [[ $size_a != "$size_b" ]]; then
    differ "pictures/$f: $size_a on Linux, $size_b on Windows"
    continue
  fi
  # The largest channel difference of each pixel, then the share above 64 of 255.
  convert "$a" "$b" -alpha off -compose difference -composite -separate \
    -evaluate-sequence max -threshold 25.2% "$work/differing.png"
  share=$(convert "$work/differing.png" -format '%[fx:mean*100]' info:)
  # Where the differing pixels lie, to tell a logo or a label from scattered glyph edges.
  where=""
  if [[ $share != 0 ]]; then
    where=", all within $(convert "$work/differing.png" -trim -format '%wx%h%X%Y' info:)"
  fi
  if python3 -c "import sys; sys.exit(0 if float('$share') < 0.05 else 1)"; then
    same
    echo "compare-windows-results: pictures/$f ($size_a): ${share} % of pixels differ by more than 64 (limit 0.05 %)$where"
  else
    differ "pictures/$f ($size_a): ${share} % of pixels differ by more than 64 (limit 0.05 %)$where"
  fi
done

echo "compare-windows-results: $compared compared, $differences different, $((SECONDS - started)) s"
((differences == 0))
