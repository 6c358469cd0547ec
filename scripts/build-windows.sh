#!/usr/bin/env bash
# Cross-builds Vantrel for Windows x86_64 into build-windows/: vantrel.exe, the gui
# module and every test program.
#
#   scripts/build-windows.sh [--prefix DIR] [--tarball FILE] [CMAKE_ARGS...]
#
# The libraries it links against (Qt, libpng, GoogleTest, RapidJSON) are a prefix made by
# scripts/build-windows-deps.sh. Given --prefix, that folder is used as it is; otherwise
# the prefix's tarball (--tarball, $VANTREL_WINDOWS_TARBALL, or the team's copy beside
# the checkout) is unpacked once into build-windows-deps/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$PWD"
prefix="" tarball="${VANTREL_WINDOWS_TARBALL:-}"
cmake_args=()
while (($#)); do
  case "$1" in
    --prefix) prefix="$(realpath "$2")"; shift 2 ;;
    --tarball) tarball="$(realpath "$2")"; shift 2 ;;
    *) cmake_args+=("$1"); shift ;;
  esac
done
scripts/setup-debian.sh --with-windows

if [[ -z "$prefix" ]]; then
  prefix="$root/build-windows-deps/vantrel-mingw"
  if [[ ! -f "$prefix/toolchain.cmake" ]]; then
    if [[ -z "$tarball" ]]; then
      for candidate in ../shared/toolchains/windows ../../shared/toolchains/windows; do
        found=$(compgen -G "$candidate/vantrel-mingw-*.tar.xz" | head -n1 || true)
        [[ -n "$found" ]] && tarball="$(realpath "$found")" && break
      done
    fi
    if [[ -z "$tarball" || ! -f "$tarball" ]]; then
      echo "build-windows: no Windows prefix: make one with scripts/build-windows-deps.sh OUT.tar.xz" \
           "and pass --tarball OUT.tar.xz (or --prefix DIR)" >&2
      exit 1
    fi
    echo "build-windows: unpacking $tarball"
    rm -rf "$root/build-windows-deps" && mkdir -p "$root/build-windows-deps"
    tar -C "$root/build-windows-deps" -xJf "$tarball"
  fi
fi

cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain.cmake" -DRAPIDJSON_INCLUDE_DIR="$prefix/include" \
      -DVANTREL_WINDOWS_PREFIX="$prefix" -DVANTREL_BENCH=OFF "${cmake_args[@]}" >/dev/null
cmake --build build-windows --parallel "${VANTREL_JOBS:-$(nproc)}"
echo "build-windows: built $root/build-windows/vantrel.exe"
