#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the viewer need, when missing.
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config
      qt6-base-dev libpng-dev libgtest-dev libbenchmark-dev rapidjson-dev
      fonts-liberation2 xvfb xauth poppler-utils imagemagick x11-apps
      xdg-utils desktop-file-utils shared-mime-info)
for arg in "$@"; do
  case "$arg" in
    --with-clang) PKGS+=(clang clang-format clang-tidy libclang-rt-14-dev) ;;
    # Only the tests need these: a real browser for the plot's HTML page, an SVG reader,
    # scripted clicks and keys for the viewer's pictures in docs/, and what crc-covlib's
    # pattern loaders need to read the files we write.
    --with-test-tools) PKGS+=(chromium librsvg2-bin xdotool python3-numpy libgeographiclib23) ;;
    # Checking the viewer in a real window: a window manager and scripted keys and clicks.
    --with-screen-tools) PKGS+=(openbox xdotool) ;;
    # The Debian package: dpkg-shlibdeps names the packages of the libraries it links;
    # checking it installed asks xdg-mime (through gio, as on a GNOME desktop) about .FIG files.
    --with-debian-package) PKGS+=(dpkg-dev xdg-utils shared-mime-info desktop-file-utils libglib2.0-bin) ;;
    # The Windows build: the MinGW-w64 cross compilers (POSIX threads), zlib for them, Qt's
    # host tools (moc, rcc, uic), Wine to run what they build, NSIS for the installer.
    --with-windows)
      PKGS+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
             qt6-base-dev-tools wine64 nsis xz-utils zip unzip) ;;
  esac
done
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
