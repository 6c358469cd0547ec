#!/usr/bin/env bash
# Builds Vantrel and opens the viewer on the bundled example pattern. Without a
# display it renders the pattern sheet to a PNG instead and says where.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/setup-debian.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target vantrel

example="examples/KVXR-directional.fig"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec ./build/vantrel "$example" "$@"
fi
mkdir -p out
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR="$(mktemp -d -t vantrel-runtime-XXXXXX)"
  export XDG_RUNTIME_DIR
fi
./build/vantrel render "$example" -o out/sheet.png
echo "No display: the pattern sheet of $example was rendered to $(pwd)/out/sheet.png"
