#!/usr/bin/env bash
# Installs what is missing, builds velmora in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting velmora under a virtual display (xvfb-run)." >&2
  exec xvfb-run -a build/release/bin/velmora "$@"
fi
exec build/release/bin/velmora "$@"
