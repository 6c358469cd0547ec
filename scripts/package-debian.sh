#!/usr/bin/env bash
# Builds the Debian package from this checkout:
#
#   scripts/package-debian.sh [BUILD_DIR]
#
# BUILD_DIR (default build) is configured as a Release build when it has no cache yet,
# and an existing one is used as it is; the program and its two modules are built there
# and CPack writes BUILD_DIR/vantrel_<version>_amd64.deb, whose path is the last line
# printed. dpkg-shlibdeps (dpkg-dev) names the Qt packages it depends on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
"$root/scripts/setup-debian.sh" --with-debian-package
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BENCH=OFF >/dev/null
fi
cmake --build "$build" --parallel "${VANTREL_JOBS:-$(nproc)}" --target vantrel vantrel_cli_module vantrel_gui
rm -f "$build"/vantrel_*_amd64.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=("$build"/vantrel_*_amd64.deb)
[[ -f "${deb[0]}" ]] || { echo "package-debian: cpack wrote no package" >&2; exit 1; }
echo "${deb[0]}"
