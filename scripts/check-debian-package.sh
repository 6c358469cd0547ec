#!/usr/bin/env bash
# Installs the Debian package on this machine as a user would, uses it, removes it and
# checks that nothing of it is left:
#
#   scripts/check-debian-package.sh [BUILD_DIR | PACKAGE.deb]
#
# Without a .deb it is built first by scripts/package-debian.sh in BUILD_DIR (default
# build). Needs root (or sudo) and a machine without the package. Checked on the way:
# `apt-get install ./vantrel_<version>_amd64.deb` works, `vantrel` on the PATH prints its
# version, reads an installed example and draws it (both modules are found), .FIG files
# are pattern files whose default program is the package's desktop entry, and after
# `apt-get remove vantrel` dpkg has forgotten it, its files are gone and /usr, /etc and
# /opt hold the same names as before. Packages that the install pulled in are purged with it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fail() {
  echo "check-debian-package: $*" >&2
  exit 1
}
"$root/scripts/setup-debian.sh" --with-debian-package
if [[ "${1:-}" == *.deb ]]; then
  deb="$(realpath "$1")"
else
  deb="$("$root/scripts/package-debian.sh" "${1:-$root/build}" | tail -n 1)"
fi
[[ "$(basename "$deb")" =~ ^vantrel_[0-9.]+_amd64[.]deb$ ]] || fail "unexpected package name: $deb"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
if dpkg-query -W -f='${Status}' vantrel 2>/dev/null | grep -q 'install ok installed'; then
  fail "vantrel is installed already; remove it first (apt-get remove vantrel)"
fi

work="$(mktemp -d -t vantrel-deb-XXXXXX)"
installed=0
cleanup() {
  ((installed)) && "${sudo_cmd[@]}" apt-get remove -y -qq vantrel >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
listing() { find /usr /etc /opt -xdev 2>/dev/null | LC_ALL=C sort; }
listing >"$work/before.txt"
# The packages apt will bring with it, from its own plan, so that only those are purged after.
pulled=$(cd "$(dirname "$deb")" && apt-get install -s "./$(basename "$deb")" 2>/dev/null |
  awk '$1 == "Inst" && $2 != "vantrel" {print $2}')

echo "check-debian-package: installing $deb"
export DEBIAN_FRONTEND=noninteractive
(cd "$(dirname "$deb")" && "${sudo_cmd[@]}" apt-get install -y -qq "./$(basename "$deb")" >"$work/apt.log" 2>&1) ||
  fail "apt-get install failed: $(cat "$work/apt.log")"
installed=1
[[ -n "$pulled" ]] && echo "check-debian-package: the install brought ${pulled//$'\n'/ }"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\.##; s#/$##' | grep -v '^$' >"$work/package-files.txt"

# A user's session on a GNOME desktop (xdg-mime asks gio there): a home of its own, no
# display, the system's data folders.
mkdir -p "$work/home" "$work/use"
run() {
  env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/home" \
      XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORM=offscreen "$@"
}
[[ "$(run sh -c 'command -v vantrel')" == /usr/bin/vantrel ]] || fail "vantrel is not /usr/bin/vantrel on the PATH"
version="$(run vantrel --version)" || fail "vantrel --version failed"
[[ "$version" == *"$(basename "$deb" | cut -d_ -f2)"* ]] || fail "vantrel --version printed: $version"
example=/usr/share/doc/vantrel/examples/KVXR-directional.fig
run vantrel info "$example" >"$work/info.txt" || fail "vantrel info $example failed"
grep -q "KVXR" "$work/info.txt" || fail "vantrel info printed: $(cat "$work/info.txt")"
run vantrel render "$example" -o "$work/use/sheet.png" || fail "the installed program cannot draw"
[[ -s "$work/use/sheet.png" ]] || fail "vantrel render wrote nothing"
desktop-file-validate /usr/share/applications/vantrel.desktop || fail "the desktop entry is not valid"
cp "$example" "$work/use/KVXR.FIG"
type="$(run xdg-mime query filetype "$work/use/KVXR.FIG")"
[[ "$type" == application/x-vantrel-fig ]] || fail "a .FIG file has the type '$type'"
default="$(run xdg-mime query default "$type")"
[[ "$default" == vantrel.desktop ]] || fail "the default program of $type is '$default'"
echo "check-debian-package: $version; info, render and the .FIG type ($type, $default) work"

"${sudo_cmd[@]}" apt-get remove -y -qq vantrel >"$work/apt.log" 2>&1 || fail "apt-get remove failed: $(cat "$work/apt.log")"
installed=0
if [[ -n "$pulled" ]]; then
  # shellcheck disable=SC2086
  "${sudo_cmd[@]}" apt-get purge -y -qq $pulled >"$work/apt.log" 2>&1 || fail "apt-get purge failed: $(cat "$work/apt.log")"
fi
# Nothing of it in dpkg's database either (a package with maintainer scripts would stay
# there as "config-files" until purged).
status="$(dpkg-query -W -f='${db:Status-Abbrev}' vantrel 2>/dev/null || true)"
[[ -z "$status" || "$status" == un* ]] || fail "dpkg still lists vantrel ($status)"
left=()
while read -r f; do
  [[ -f "$f" || -L "$f" ]] && left+=("$f")
done <"$work/package-files.txt"
((${#left[@]} == 0)) || fail "files of the package are left: ${left[*]}"
listing >"$work/after.txt"
if ! diff "$work/before.txt" "$work/after.txt" >"$work/diff.txt"; then
  fail "the installation left a difference in /usr, /etc or /opt:
$(head -n 40 "$work/diff.txt")"
fi
echo "check-debian-package: removed; nothing of it is left"
