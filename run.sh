#!/usr/bin/env bash
# Installs what is missing, builds velmora in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # Without a desktop the windows cannot be shown; the batch tool works anywhere.
  echo "velmora needs a graphical desktop (no DISPLAY or WAYLAND_DISPLAY is set)." >&2
  echo "The batch tool runs without one: build/release/bin/velmora-calc" >&2
  echo >&2
  build/release/bin/velmora-calc --help
  exit 0
fi
exec build/release/bin/velmora "$@"
