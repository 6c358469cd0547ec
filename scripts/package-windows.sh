#!/usr/bin/env bash
# Cross-builds Vantrel for Windows (scripts/build-windows.sh) and packages it into
# build-windows/package/:
#   Vantrel-<version>-setup.exe        the installer: per user, no administrator, /S silent
#   Vantrel-<version>-windows-x64.zip  the same files in one folder, to run where it is unpacked
#
#   scripts/package-windows.sh [--no-build] [OPTIONS OF build-windows.sh...]
#
# --no-build packages what build-windows/ already holds. The program's folder holds
# vantrel.exe, the gui module, the DLLs they load (found from their import tables, taken
# from the Windows prefix), the Qt plugins the viewer and the drawing commands use and the
# examples.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$PWD"
build="$root/build-windows"
build_first=1
forward=()
for arg in "$@"; do
  case "$arg" in
    --no-build) build_first=0 ;;
    *) forward+=("$arg") ;;
  esac
done
if ((build_first)); then
  scripts/build-windows.sh "${forward[@]}"
elif ((${#forward[@]})); then
  echo "package-windows: --no-build takes no build options" >&2
  exit 2
fi

cache="$build/CMakeCache.txt"
[[ -f "$cache" ]] || { echo "package-windows: no Windows build in $build" >&2; exit 1; }
prefix=$(sed -n 's/^VANTREL_WINDOWS_PREFIX:[A-Z]*=//p' "$cache")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$cache")
[[ -n "$version" && -d "$prefix/bin" ]] || { echo "package-windows: $cache names no Windows prefix" >&2; exit 1; }
for f in vantrel.exe vantrel-cli.dll vantrel-gui.dll; do
  [[ -f "$build/$f" ]] || { echo "package-windows: $build/$f is missing" >&2; exit 1; }
done
command -v makensis >/dev/null || { echo "package-windows: makensis is missing (scripts/setup-debian.sh --with-windows)" >&2; exit 1; }
command -v zip >/dev/null || { echo "package-windows: zip is missing (scripts/setup-debian.sh --with-windows)" >&2; exit 1; }

name="Vantrel-$version"
work="$build/package-work"
stage="$work/$name"
out="$build/package"
rm -rf "$work" "$out"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/examples" "$out"

cp "$build/vantrel.exe" "$build/vantrel-cli.dll" "$build/vantrel-gui.dll" "$stage/"
# windows: the viewer's window; offscreen: the drawing commands, which need no window;
# the Vista style gives the dialogs the system's look.
cp "$prefix/plugins/platforms/qwindows.dll" "$prefix/plugins/platforms/qoffscreen.dll" "$stage/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$root"/examples/* "$stage/examples/"
# Plugins are looked up beside the program, wherever the folder is unpacked, and not in
# the folder the libraries were built for.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\n' >"$stage/qt.conf"

# Every DLL a shipped binary imports comes from the prefix, or is one of the system's
# (which Wine provides as well; api-ms-win-* names are sets the loader maps onto them):
# anything else would fail to load on a user's machine.
system_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
queue=("$stage/vantrel.exe" "$stage/vantrel-cli.dll" "$stage/vantrel-gui.dll" "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while ((${#queue[@]})); do
  binary="${queue[0]}"
  queue=("${queue[@]:1}")
  while read -r dll; do
    [[ -n "$(find "$stage" -maxdepth 1 -iname "$dll" -print -quit)" || "${dll,,}" == api-ms-win-* ]] && continue
    found=$(find "$prefix/bin" -maxdepth 1 -iname "$dll" -print -quit)
    if [[ -n "$found" ]]; then
      cp "$found" "$stage/"
      queue+=("$stage/$(basename "$found")")
    elif [[ -d "$system_dlls" && -z "$(find "$system_dlls" -maxdepth 1 -iname "$dll" -print -quit)" ]]; then
      echo "package-windows: $(basename "$binary") needs $dll, which is neither in $prefix/bin nor a system DLL" >&2
      exit 1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p')
done
# The prefix's libraries carry their debugging information (libstdc++ alone 20 MB of it).
find "$stage" -name '*.exe' -o -name '*.dll' | while read -r f; do x86_64-w64-mingw32-strip --strip-unneeded "$f"; done

# The installer's file lists, from the staged folder: File commands, and the Delete and
# RMDir commands that undo exactly them (folders deepest first).
nsis_path() { local p="${1//\$/\$\$}"; printf '%s' "${p//\//\\}"; }
{
  while read -r dir; do
    rel="${dir#"$stage"}"
    printf 'SetOutPath "$INSTDIR%s"\n' "$(nsis_path "$rel")"
    find "$dir" -maxdepth 1 -type f | LC_ALL=C sort | while read -r f; do
      printf 'File "%s"\n' "${f//\$/\$\$}"
    done
  done < <(find "$stage" -type d | LC_ALL=C sort)
} >"$work/files.nsh"
{
  (cd "$stage" && find . -type f | LC_ALL=C sort) | while read -r f; do
    printf 'Delete "$INSTDIR\\%s"\n' "$(nsis_path "${f#./}")"
  done
  (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r d; do
    printf 'RMDir "$INSTDIR\\%s"\n' "$(nsis_path "${d#./}")"
  done
} >"$work/unfiles.nsh"

setup="$out/$name-setup.exe"
zipfile="$out/$name-windows-x64.zip"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$work/files.nsh" -DUNFILES="$work/unfiles.nsh" \
         -DOUTFILE="$setup" "$root/packaging/windows/vantrel.nsi"
(cd "$work" && rm -f "$zipfile" && zip -q -r -9 -X "$zipfile" "$name")
echo "package-windows: $(find "$stage" -type f | wc -l) files, $(du -sh "$stage" | cut -f1) installed"
for f in "$setup" "$zipfile"; do
  echo "package-windows: written $f ($(du -h "$f" | cut -f1))"
done
