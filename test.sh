#!/usr/bin/env bash
# Builds Vantrel and runs every test through CTest, headless.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/setup-debian.sh --with-test-tools

export QT_QPA_PLATFORM=offscreen
tmp="$(mktemp -d -t vantrel-test-XXXXXX)"
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/runtime" "$tmp/config" "$tmp/data"
export XDG_RUNTIME_DIR="$tmp/runtime" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
unset DISPLAY WAYLAND_DISPLAY || true

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
