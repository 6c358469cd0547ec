#!/usr/bin/env bash
# Checks the Windows package under Wine, in a fresh private Wine prefix:
#
#   scripts/check-windows-package.sh [PACKAGE_DIR]     (default build-windows/package)
#
# The installer: a silent install (/S) into the default per-user folder, then another into a
# folder named with /D=; each time vantrel.exe runs from the install folder (--version, info
# and render on an installed example), the Start-menu entries and the uninstall key are there,
# and the silent uninstaller leaves no file, folder, Start-menu entry or registry key behind:
# the association and the setting the program writes included, but an association that names
# another copy of the program left alone. Installing again over an installation keeps that
# association and setting. The zip: unpacked, the same files as installed, the same runs,
# removed. Exits non-zero at the first failed check; ends the prefix's wineserver.
set -euo pipefail
package=$(realpath "${1:-$(dirname "${BASH_SOURCE[0]}")/../build-windows/package}")
cd "$(dirname "${BASH_SOURCE[0]}")/.."
start=$(date +%s)
setup=$(compgen -G "$package/Vantrel-*-setup.exe" | head -n1 || true)
zipfile=$(compgen -G "$package/Vantrel-*-windows-x64.zip" | head -n1 || true)
[[ -f "$setup" && -f "$zipfile" ]] || { echo "check-windows-package: no installer and zip in $package" >&2; exit 1; }
version=$(basename "$setup" | sed 's/^Vantrel-\(.*\)-setup\.exe$/\1/')
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
[[ -x "$wine" ]] || { echo "check-windows-package: $wine is missing (scripts/setup-debian.sh --with-windows)" >&2; exit 1; }

work=$(mktemp -d)
export WINEPREFIX="$work/wine"
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

checks=0
pass() { checks=$((checks + 1)); echo "  ok: $*"; }
fail() { echo "check-windows-package: FAILED: $*" >&2; exit 1; }
# A clean environment: no WINEPATH, no QT_ variables, no display (the drawing commands need
# none), a home folder of its own. Mono and Gecko are not wanted (without them the prefix is
# made in seconds), nor Wine's copying of Start-menu entries into the Linux desktop's menus.
mkdir -p "$work/home"
win() {
  env -i PATH=/usr/bin:/bin HOME="$work/home" USER="${USER:-root}" LOGNAME="${LOGNAME:-root}" \
    WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" "$wine" "$@"
}
# Waits until every program of the prefix has ended (an uninstaller goes on running from a
# copy of itself after the one started returns).
settle() { timeout 120 "$wineserver" -w || fail "programs of the Wine prefix still running after 120 s"; }
# The working folder a shell link (.lnk) names: the string after its optional name and
# relative path in the string data that follows the header, item list and link info.
link_working_folder() {
  local -a b
  read -r -a b <<<"$(od -An -tu1 -v "$1" | tr '\n' ' ')"
  local flags=$((b[0x14] | b[0x15] << 8 | b[0x16] << 16 | b[0x17] << 24)) pos=0x4C n i c text=""
  ((flags & 0x1)) && pos=$((pos + 2 + (b[pos] | b[pos + 1] << 8)))
  ((flags & 0x2)) && pos=$((pos + (b[pos] | b[pos + 1] << 8 | b[pos + 2] << 16 | b[pos + 3] << 24)))
  ((flags & 0x80)) || return 0  # the links NSIS writes hold UTF-16 strings
  for bit in 0x4 0x8 0x10; do
    ((flags & bit)) || continue
    n=$((b[pos] | b[pos + 1] << 8))
    if ((bit == 0x10)); then
      for ((i = 0; i < n; i++)); do
        c=$((b[pos + 2 + 2 * i] | b[pos + 3 + 2 * i] << 8))
        ((c == 0)) && break  # Wine counts a closing NUL that Windows leaves out
        text+=$(printf "\\u$(printf %04x "$c")")
      done
      printf '%s\n' "$text"
    fi
    pos=$((pos + 2 + 2 * n))
  done
}
unix_path() { win winepath -u "$1" | tr -d '\r'; }
has_key() { win reg query "$1" >/dev/null 2>&1; }
# The value $2 of key $1; without $2 the key's default value.
# The prefix's files and folders (but the temporary folder) and the current user's registry
# keys (but Wine's own), once every program has ended and the registry is on disk.
snapshot() {
  settle
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -print | LC_ALL=C sort)
  grep '^\[' "$WINEPREFIX/user.reg" | sed 's/\] [0-9]*$/]/' | grep -v '^\[Software\\\\Wine' | LC_ALL=C sort
}
# Fails when the snapshot now differs from file $1 in more than the lines of $2 (a pattern).
same_as() {
  local changes
  changes=$(diff "$1" <(snapshot) | sed -n 's/^[<>] //p' | grep -v -E -x "${2:-^$}" || true)
  [[ -z "$changes" ]] || fail "the Wine prefix is not as before: $(tr '\n' ' ' <<<"$changes")"
}
# Folders and keys that every Windows has and a fresh prefix lacks until a program makes them
# (the per-user programs folder, the per-user classes and uninstall keys): they stay.
shared='\./users/[^/]*/AppData/Local/Programs|\[Software\\\\Classes\]|\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\]'
reg_value() {
  if (($# > 1)); then
    win reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z]* *//p"
  else
    win reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_[A-Z]* *//p'
  fi
}

echo "check-windows-package: $(basename "$setup") and $(basename "$zipfile")"
win wineboot --init >/dev/null 2>&1 || true
settle
# Texts of the drawing commands need a font in the system's font folder.
fonts=$(unix_path 'C:\windows\Fonts')
mkdir -p "$fonts" && cp /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf "$fonts/"
localappdata=$(win cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')
appdata=$(win cmd /c 'echo %APPDATA%' | tr -d '\r')
menu="$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Vantrel"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel'
classes='HKCU\Software\Classes'

# Runs the program of folder $1 (a Windows path) from that folder: the version, the summary
# of an example and a rendered sheet.
check_runs() {
  local dir="$1" unix out png
  unix=$(unix_path "$dir")
  out=$(cd "$unix" && win "$dir\\vantrel.exe" --version | tr -d '\r') || fail "vantrel.exe --version in $dir"
  [[ "$out" == "vantrel $version" ]] || fail "vantrel.exe --version in $dir printed '$out'"
  pass "$dir\\vantrel.exe --version: $out"
  out=$(cd "$unix" && win "$dir\\vantrel.exe" info "$dir\\examples\\KVXR-directional.fig" | tr -d '\r') ||
    fail "vantrel.exe info in $dir"
  grep -q '^  Call sign: KVXR$' <<<"$out" || fail "vantrel.exe info in $dir printed: $out"
  pass "vantrel.exe info examples\\KVXR-directional.fig"
  png="$work/sheet.png"
  rm -f "$png"
  (cd "$unix" && win "$dir\\vantrel.exe" render 'examples\KVXR-directional.fig' -o "$(win winepath -w "$png" | tr -d '\r')") \
    >/dev/null || fail "vantrel.exe render in $dir"
  [[ -f "$png" && $(head -c 8 "$png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a && $(stat -c %s "$png") -gt 50000 ]] ||
    fail "vantrel.exe render in $dir wrote no sheet"
  pass "vantrel.exe render examples\\KVXR-directional.fig ($(stat -c %s "$png") bytes of PNG)"
}

# Installs silently with the arguments given, checks the installation in folder $1 and
# uninstalls it again. An association is written as the program writes it (naming the
# installed program, or with $2 = other another copy of it), with the setting and the marker.
check_install() {
  local dir="$1" association="$2" unix installed program
  shift 2
  local args="$*"
  snapshot >"$work/before.txt"
  echo "install $(basename "$setup") /S${args:+ $args}"
  # Through cmd, as a user would type it: /D= takes the rest of the line, blanks included,
  # and no quotes.
  win cmd /c "$setup_win /S $args" || fail "the installer exited with $?"
  settle
  unix=$(unix_path "$dir")
  [[ -f "$unix/vantrel.exe" && -f "$unix/uninstall.exe" ]] || fail "nothing installed in $dir"
  pass "installed in $dir ($(find "$unix" -type f | wc -l) files, $(du -sh "$unix" | cut -f1))"
  [[ "$(reg_value "$uninstall_key" InstallLocation)" == "$dir" ]] || fail "$uninstall_key does not name $dir"
  [[ "$(reg_value "$uninstall_key" UninstallString)" == "\"$dir\\uninstall.exe\"" ]] ||
    fail "$uninstall_key has no UninstallString for $dir"
  [[ "$(reg_value "$uninstall_key" DisplayVersion)" == "$version" ]] || fail "$uninstall_key has no DisplayVersion $version"
  pass "$uninstall_key names the installation"
  for link in "Vantrel.lnk" "Uninstall Vantrel.lnk"; do
    [[ -f "$(unix_path "$menu\\$link")" ]] || fail "no Start-menu entry $menu\\$link"
  done
  pass "Start-menu entries $menu\\{Vantrel,Uninstall Vantrel}.lnk"
  # The viewer asks its first-run question only when started from its own folder.
  [[ "$(link_working_folder "$(unix_path "$menu\\Vantrel.lnk")")" == "$dir" ]] ||
    fail "$menu\\Vantrel.lnk does not start in $dir"
  pass "Vantrel.lnk starts in $dir"
  check_runs "$dir"
  (cd "$unix" && find . -type f ! -name uninstall.exe | LC_ALL=C sort) >"$work/installed.txt"

  program="$dir\\vantrel.exe"
  [[ "$association" == other ]] && program='C:\Other\vantrel.exe'
  win reg add "$classes\\.FIG" /ve /d vantrel.exe /f >/dev/null
  win reg add "$classes\\vantrel.exe\\shell\\open\\command" /ve /d "\"$program\" \"%1\"" /f >/dev/null
  win reg add "$classes\\vantrel.exe\\DefaultIcon" /ve /d "\"$program\",0" /f >/dev/null
  win reg add 'HKCU\Software\Vantrel\Vantrel\Main' /v Zoom /d 1 /f >/dev/null
  printf '*.fig files are associated to Vantrel.exe.\r\n' >"$unix/assoc.txt"

  if [[ "$association" == own ]]; then
    # Installing again over it (the earlier installation's uninstaller removes its files
    # first): what the user made stays.
    echo "install $(basename "$setup") /S${args:+ $args} again"
    win cmd /c "$setup_win /S $args" || fail "the installer exited with $?"
    settle
    [[ -f "$unix/assoc.txt" && "$(reg_value "$classes\\.FIG")" == vantrel.exe &&
       "$(reg_value "$classes\\vantrel.exe\\DefaultIcon")" == "\"$program\",0" ]] ||
      fail "installing again lost the association or its first-run marker"
    has_key 'HKCU\Software\Vantrel\Vantrel' || fail "installing again lost the saved zoom"
    [[ "$(reg_value "$uninstall_key" InstallLocation)" == "$dir" ]] || fail "installing again lost $uninstall_key"
    diff <(cd "$unix" && find . -type f ! -name uninstall.exe ! -name assoc.txt | LC_ALL=C sort) \
      "$work/installed.txt" >&2 || fail "installing again left other files than it installs"
    pass "installed again over it: association, marker and zoom kept"
  fi

  echo "uninstall $dir\\uninstall.exe /S"
  win "$dir\\uninstall.exe" /S || fail "the uninstaller exited with $?"
  settle
  [[ ! -e "$unix" ]] || fail "left behind in $dir: $(cd "$unix" && find . | tr '\n' ' ')"
  pass "$dir removed"
  [[ ! -e "$(unix_path "$menu")" ]] || fail "the Start-menu folder $menu is left"
  pass "Start-menu folder removed"
  ! has_key "$uninstall_key" || fail "$uninstall_key is left"
  pass "$uninstall_key removed"
  ! has_key 'HKCU\Software\Vantrel' || fail 'HKCU\Software\Vantrel (the saved zoom) is left'
  pass 'HKCU\Software\Vantrel removed'
  [[ "$association" == other ]] || { same_as "$work/before.txt" "$shared" && pass "nothing else left in the prefix"; }
  if [[ "$association" == other ]]; then
    [[ "$(reg_value "$classes\\vantrel.exe\\DefaultIcon")" == "\"$program\",0" ]] ||
      fail "the association of $program was removed"
    [[ "$(reg_value "$classes\\.FIG")" == vantrel.exe ]] || fail "the .FIG association of $program was removed"
    pass "the association of another copy ($program) kept"
    win reg delete "$classes\\.FIG" /f >/dev/null
    win reg delete "$classes\\vantrel.exe" /f >/dev/null
    same_as "$work/before.txt" "$shared"
    pass "nothing else left in the prefix"
  else
    ! has_key "$classes\\.FIG" || fail "$classes\\.FIG is left"
    ! has_key "$classes\\vantrel.exe" || fail "$classes\\vantrel.exe is left"
    pass "the association ($classes\\.FIG, $classes\\vantrel.exe) removed"
  fi
}

cp "$setup" "$work/setup.exe"
setup_win=$(win winepath -w "$work/setup.exe" | tr -d '\r')
check_install "$localappdata\\Programs\\Vantrel" own
# Into a folder (named with a blank) of an existing one, as a user would choose it.
mkdir -p "$WINEPREFIX/drive_c/Apps"
check_install 'C:\Apps\Vantrel Test' other '/D=C:\Apps\Vantrel Test'

echo "zip $(basename "$zipfile")"
snapshot >"$work/before.txt"
# A folder named outside the code page: the program must find its module there.
unpacked="$WINEPREFIX/drive_c/Portable Tést Ωmega"
mkdir -p "$unpacked"
unzip -q "$zipfile" -d "$unpacked"
top=$(ls "$unpacked")
[[ "$top" == "Vantrel-$version" ]] || fail "the zip holds '$top', not the one folder Vantrel-$version"
diff <(cd "$unpacked/$top" && find . -type f | LC_ALL=C sort) "$work/installed.txt" >&2 ||
  fail "the zip and the installer hold different files"
pass "the zip unpacks to $top, the files the installer installs"
check_runs "C:\\Portable Tést Ωmega\\$top"
rm -rf "$unpacked"
[[ ! -e "$unpacked" ]] || fail "the unpacked folder could not be removed"
same_as "$work/before.txt"
pass "unpacked folder removed, nothing written outside it"
left=$(cd "$(unix_path "$(win cmd /c 'echo %TEMP%' | tr -d '\r')")" && find . -mindepth 1 | tr '\n' ' ')
[[ -z "$left" ]] || echo "  note: in %TEMP%: $left(left by the NSIS uninstaller, which runs from a copy of itself there)"

"$wineserver" -k 2>/dev/null || true
echo "check-windows-package: all $checks checks passed in $(($(date +%s) - start)) s"
