#!/usr/bin/env bash
# Redraws every picture in docs/ from the program as it is now, or checks that they are
# what it draws now:
#
#   scripts/docs-pictures.sh [--check] [BUILD_DIR]
#
# BUILD_DIR (default build) holds the Linux build; build-windows beside it the Windows one.
#   sheet.png, plot-overlay-db.png, plot-elevation.png   the README's own command lines
#   report-KVXR.png         its report line with a fixed exhibit and date, the PDF at 110 dpi
#   viewer.png, operations-scale-warning.png, operations-cursor-list.png
#                           the viewer in a real window on a virtual X display with no window
#                           manager, driven by xdotool as a user would: opened on the
#                           directional example at the first start's zoom; then rotated by
#                           90°, its values listed and scaled to RMS (the warning showing);
#                           then at 75 % with the power cursor at 50 kW
#   windows-viewer.png, windows-viewer-association.png
#                           scripts/windows-viewer-screenshot.sh (vantrel.exe under Wine), when
#                           the Windows build and Wine are there; otherwise kept, and said so
#
# --check draws all but the Windows pictures into a scratch folder and fails when one of
# them differs from docs/: a pixel differs when its colour is more than 10 % away (as
# ImageMagick's -fuzz measures it), and a picture differs when more than 0.01 % of its
# pixels do (0.1 % for a viewer window, whose text the X server's fonts draw). The Windows
# pictures are not checked: they need the Windows build, which takes as long as the rest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
check=0
if [[ "${1:-}" == --check ]]; then
  check=1
  shift
fi
build="$(realpath "${1:-$root/build}")"
vantrel="$build/vantrel"
fail() {
  echo "docs-pictures: $*" >&2
  exit 1
}
[[ -x "$vantrel" ]] || fail "$vantrel is missing: build first"
for tool in Xvfb xdotool xwd import compare pdftoppm; do
  if ! command -v "$tool" >/dev/null; then
    echo "docs-pictures: $tool is not installed (scripts/setup-debian.sh --with-test-tools)" >&2
    exit 77
  fi
done

work="$(mktemp -d -t vantrel-pictures-XXXXXX)"
xvfb="" app=""
cleanup() {
  [[ -n "$app" ]] && kill "$app" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
out="$root/docs"
((check)) && out="$work/pictures" && mkdir -p "$out"
cd "$root"

# The command-line pictures, drawn without a display.
QT_QPA_PLATFORM=offscreen "$vantrel" render examples/KVXR-directional.fig -o "$out/sheet.png"
QT_QPA_PLATFORM=offscreen "$vantrel" plot --db examples/KVXR-directional.fig examples/WQMB-facemount.fig \
  examples/WQMB-facemount.fig:v examples/omni-KTLN.pat -o "$out/plot-overlay-db.png"
QT_QPA_PLATFORM=offscreen "$vantrel" plot examples/elevation-tilt2.msi:e examples/elevation-tilt1.adf:e \
  -o "$out/plot-elevation.png"
QT_QPA_PLATFORM=offscreen "$vantrel" report examples/KVXR-directional.fig --erp 6 --exhibit "Exhibit 12" \
  --date 2027-01-03 -o "$work/report-KVXR.pdf"
pdftoppm -r 110 -png -singlefile "$work/report-KVXR.pdf" "$out/report-KVXR"

# The viewer: a display of its own (Xvfb picks a free number), a first start (no saved
# zoom, no file association asked: it is not started from its own folder).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
mkdir -m 700 "$work/runtime" "$work/config" "$work/data"
XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  QT_QPA_PLATFORM=xcb "$vantrel" examples/KVXR-directional.fig >"$work/viewer.log" 2>&1 &
app=$!

window() {  # window NAME: the id of the first window of that name, waiting for it
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)" && [[ -n "$id" ]] && break
    sleep 0.1
  done
  [[ -n "$id" ]] || fail "no window '$1' came up: $(cat "$work/viewer.log")"
  echo "$id"
}
settle() {  # waits until the screen has stopped changing: what was asked for is drawn
  xwd -root -silent >"$work/screen-a.xwd"
  for _ in $(seq 100); do
    sleep 0.2
    xwd -root -silent >"$work/screen-b.xwd"
    cmp -s "$work/screen-a.xwd" "$work/screen-b.xwd" && return 0
    mv "$work/screen-b.xwd" "$work/screen-a.xwd"
  done
  fail "the screen did not settle"
}
shot() {  # shot OUT WxH: the screen's top left corner, where the window is without a manager
  settle
  import -window root -crop "$2+0+0" +repage "$out/$1"
}
size() { xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'; }
click() {
  xdotool mousemove "$1" "$2" click 1
  settle
}
answer() {  # answer NAME TEXT: types TEXT into the dialog NAME and confirms it
  local id
  id="$(window "$1")"
  xdotool windowfocus --sync "$id" key ctrl+a type "$2"
  xdotool key Return
  settle
}
main="$(window 'KVXR#4417-A')"
shot viewer.png "$(size "$main")"

click 143 32 && answer "Pattern Rotation" 90           # the toolbar's Rotate Pattern
xdotool windowfocus --sync "$main" key ctrl+s          # File, List: a second window of that name
for _ in $(seq 100); do
  (($(xdotool search --onlyvisible --name '^KVXR#4417-A$' 2>/dev/null | wc -l) > 1)) && break
  sleep 0.1
done
click 175 32 && click 216 93                           # Scale Pattern, RMS
warning="$(window "Scale Pattern")"
shot operations-scale-warning.png 530x620
xdotool windowfocus --sync "$warning" key Return
settle
click 230 8 && click 250 52                            # Zoom, 75%
click 111 32 && answer "ERP kW Scale" 50               # Power Cursor, 50 kW
xdotool mousemove 420 275
shot operations-cursor-list.png "$(size "$main")"
kill "$app"
app=""

if ((check)); then
  stale=()
  for picture in "$out"/*.png; do
    name="$(basename "$picture")"
    limit=0.0001
    [[ "$name" == viewer.png || "$name" == operations-* ]] && limit=0.001
    read -r w h < <(identify -format '%w %h\n' "$picture")
    shipped="$(identify -format '%wx%h' "docs/$name" 2>/dev/null || echo none)"
    if [[ "$shipped" != "${w}x${h}" ]]; then
      differing="all (${w}x${h} drawn, $shipped in docs/)"
    else
      differing="$(compare -metric AE -fuzz 10% "$picture" "docs/$name" /dev/null 2>&1)" || true
    fi
    echo "docs-pictures: $name: $differing of $((w * h)) pixels differ"
    if ! [[ "$differing" =~ ^[0-9]+$ ]] || awk -v d="$differing" -v n=$((w * h)) -v l="$limit" 'BEGIN { exit !(d > n * l) }'; then
      stale+=("$name")
    fi
  done
  ((${#stale[@]} == 0)) || fail "not what the program draws now: ${stale[*]} (scripts/docs-pictures.sh redraws them)"
  echo "docs-pictures: every picture is what the program draws now"
  exit 0
fi

wine="${WINE:-/usr/lib/wine/wine64}"
windows_build="$(dirname "$build")/build-windows"
if [[ -x "$wine" && -f "$windows_build/vantrel.exe" ]]; then
  "$root/scripts/windows-viewer-screenshot.sh" "$out/windows-viewer.png" "$windows_build"
else
  echo "docs-pictures: windows-viewer.png and windows-viewer-association.png kept: they need Wine ($wine) and the Windows build ($windows_build, scripts/build-windows.sh)"
fi
echo "docs-pictures: redrew the pictures in docs/"
