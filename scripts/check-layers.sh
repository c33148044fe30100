#!/usr/bin/env bash
# Checks that the layers point one way: platform <- control/data <-
# control/{import,select,output,dlog} <- control/card. Prints every include
# that points the wrong way and fails when there is one.
set -uo pipefail
cd "$(dirname "$0")/.."
bad=0
check() {  # folder, pattern of includes it must not have
    local hits
    hits=$(grep -rnE "#include \"($2)/" "$1" --include='*.h' --include='*.cpp' || true)
    if [ -n "$hits" ]; then
        echo "$hits"
        bad=1
    fi
}
check platform 'control|launcher'
check barcode 'control|platform|launcher'
check control/data 'control/(card|import|select|output|dlog)'
for sub in import select output dlog; do
    check "control/$sub" 'control/card'
done
if [ "$bad" -ne 0 ]; then
    echo "layers: includes above point the wrong way"
    exit 1
fi
echo "layers: 1 passed, 0 failed"
