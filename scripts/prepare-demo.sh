#!/usr/bin/env bash
# Makes the demo company the program's company database: copies the built
# democompany.db into the data folder and points the settings at it, unless
# the settings already name another company.
# Usage: scripts/prepare-demo.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
demo="$build/bin/democompany.db"
tool="$build/bin/OrviDemoSettings"
if [ ! -f "$demo" ] || [ ! -x "$tool" ]; then
  cmake --build "$build" --target democompany >/dev/null
fi

data="${XDG_DATA_HOME:-$HOME/.local/share}/orvilab"
mkdir -p "$data"
if ! cmp -s "$demo" "$data/democompany.db"; then
  cp "$demo" "$data/democompany.db"
  echo "demo: company database copied to $data/democompany.db"
fi
"$tool" Orvilab "$data/democompany.db"
