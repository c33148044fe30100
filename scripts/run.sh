#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it. Arguments are
# handed to the program unchanged (for example /Language:English).
# Without a display the program runs under a virtual X server and a
# screenshot of its window is saved to the file named at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/orvilab-ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

[ -x scripts/prepare-demo.sh ] && scripts/prepare-demo.sh build

if [ -n "${DISPLAY:-}" ]; then
  exec build/bin/RunOrvilab "$@"
fi

shot="${ORVI_SCREENSHOT:-$PWD/orvilab-screenshot.png}"
echo "run: no display is available; starting the program under a virtual X server (Xvfb)."
echo "run: a screenshot of the card will be saved to $shot"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  build/bin/RunOrvilab "$@" &
  pid=$!
  sleep "${ORVI_SCREENSHOT_DELAY:-8}"
  if kill -0 "$pid" 2>/dev/null; then
    import -window root "'"$shot"'"
    echo "run: screenshot saved to '"$shot"'"
    wait "$pid"
  else
    wait "$pid"
  fi
' bash "$@"
