#!/usr/bin/env bash
# Pictures the Windows viewer in a real window: vantrel.exe under Wine on a virtual X
# display with a window manager, started from its own folder for the first time with
# the directional example, as a user who double-clicked it would.
#
#   scripts/windows-viewer-screenshot.sh OUT.png [WINDOWS_BUILD]
#
# OUT.png: the main window with the whole sheet, once the first-run question has been
# answered YES; OUT-association.png beside it: the question over the main window.
# It checks on the way, and fails when one does not hold: the question comes up, YES
# writes the three registry values under HKCU\Software\Classes (read back with
# `reg query`) and assoc.txt, and closing the window saves the zoom in the registry.
#
# WINDOWS_BUILD defaults to build-windows. Without $WINEPREFIX a fresh prefix is made in
# a temporary folder and removed at the end; the Qt DLLs come from the prefix the
# Windows build was configured with unless $WINEPATH is set. Needs Xvfb, openbox,
# xdotool and ImageMagick (setup-debian.sh --with-windows --with-screen-tools).
set -euo pipefail
if (($# < 1 || $# > 2)); then
  echo "usage: $0 OUT.png [WINDOWS_BUILD]" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "$1")"
build="$(realpath "${2:-$root/build-windows}")"
wine="${WINE:-/usr/lib/wine/wine64}"
for f in "$build/vantrel.exe" "$build/vantrel-cli.dll" "$build/vantrel-gui.dll" "$wine"; do
  [[ -e "$f" ]] || { echo "windows-viewer-screenshot: $f is missing" >&2; exit 2; }
done
for tool in Xvfb openbox xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "windows-viewer-screenshot: $tool is not installed" >&2; exit 2; }
done

mkdir -p "$(dirname "$out")"
work="$(mktemp -d -t vantrel-screenshot-XXXXXX)"
xvfb="" wm="" app="" own_prefix=0
cleanup() {
  [[ -n "$app" ]] && kill "$app" 2>/dev/null
  ((own_prefix)) && "${wine%/*}/wineserver" -k 2>/dev/null
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "windows-viewer-screenshot: $*" >&2
  exit 1
}

export WINEDEBUG=-all
if [[ -z "${WINEPATH:-}" ]]; then
  qt_prefix=$(sed -n 's/^VANTREL_WINDOWS_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
  [[ -n "$qt_prefix" ]] || fail "set WINEPATH to the Qt DLLs' folder"
  export WINEPATH="$qt_prefix/bin"
fi
if [[ -z "${WINEPREFIX:-}" ]]; then
  export WINEPREFIX="$work/wine"
  own_prefix=1
fi

# A display of its own (Xvfb picks a free number) and a window manager for the frames.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
openbox >"$work/openbox.log" 2>&1 &
wm=$!

# Liberation Sans in the prefix's font folder, and standing in for the faces Wine's own
# dialogs and menus ask for, which a Windows machine has and a fresh prefix lacks.
"$wine" wineboot -i >/dev/null 2>&1
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf "$fonts/"
for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI" "MS Sans Serif"; do
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "Liberation Sans" /f >/dev/null 2>&1
done
"$wine" reg delete 'HKCU\Software\Classes\.FIG' /f >/dev/null 2>&1 || true
"$wine" reg delete 'HKCU\Software\Classes\vantrel.exe' /f >/dev/null 2>&1 || true

# The program's folder as an installation holds it, without assoc.txt: a first run.
folder="$work/Vantrel"
mkdir -p "$folder"
cp "$build/vantrel.exe" "$build/vantrel-cli.dll" "$build/vantrel-gui.dll" "$folder/"
cp -r "$root/examples" "$folder/examples"
cd "$folder"
"$wine" vantrel.exe 'examples\KVXR-directional.fig' >"$work/vantrel.log" 2>&1 &
app=$!

# window NAME: the X window whose title is NAME, waited for up to 30 s.
window() {
  local id=""
  for _ in $(seq 300); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n1 || true)
    [[ -n "$id" ]] && break
    sleep 0.1
  done
  [[ -n "$id" ]] || fail "no window '$1' came up ($(cat "$work/vantrel.log"))"
  echo "$id"
}
shot() {
  sleep 1.5  # let the windows paint
  import -window root "$work/root.png"
  convert "$work/root.png" -trim +repage "$1"  # the windows, without the empty screen
}

main=$(window 'KVXR#4417-A')
question=$(window ' Vantrel Association')
shot "${out%.png}-association.png"

# YES: focus starts on NO, Tab moves to YES.
xdotool windowactivate --sync "$question" key Tab key space
box=$(window 'Association')
xdotool windowactivate --sync "$box" key Return
for _ in $(seq 50); do [[ -f assoc.txt ]] && break; sleep 0.1; done
[[ -f assoc.txt ]] || fail "no assoc.txt after the answer"
printf 'windows-viewer-screenshot: assoc.txt: %s' "$(cat assoc.txt)"
shot "$out"

program='Z:'"${folder//\//\\}"'\vantrel.exe'
# value KEY: the default value of HKCU\Software\Classes\KEY.
value() {
  "$wine" reg query "HKCU\\Software\\Classes\\$1" /ve 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *(Default) *REG_SZ *//p'
}
check() {
  local got
  got=$(value "$1")
  echo "windows-viewer-screenshot: HKCU\\Software\\Classes\\$1 = $got"
  [[ "$got" == "$2" ]] || fail "expected: $2"
}
check '.FIG' 'vantrel.exe'
check 'vantrel.exe\shell\open\command' "\"$program\" \"%1\""
check 'vantrel.exe\DefaultIcon' "\"$program\",0"

xdotool windowactivate --sync "$main" key alt+F4
wait "$app" || true
app=""
zoom=$("$wine" reg query 'HKCU\Software\Vantrel\Vantrel\Startup' /v Size 2>/dev/null | tr -d '\r' |
         sed -n 's/^ *Size *REG_SZ *//p')
echo "windows-viewer-screenshot: saved zoom: ${zoom:-none}"
[[ -n "$zoom" ]] || fail "closing the window saved no zoom"
echo "windows-viewer-screenshot: wrote $out and ${out%.png}-association.png"
