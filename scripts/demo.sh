#!/usr/bin/env bash
# Builds moktur, makes a demo home once (demo-home/: settings file, engine INI, MOK folder and a log
# store of a few forums) and runs moktur on it in this terminal. Your own settings are never touched:
# the demo runs in demo-home with its own configuration folder. Arguments go to moktur.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-machine.sh
root=$(pwd)
build=${BUILD_DIR:-build-demo}
home=${MOKTUR_DEMO_HOME:-$root/demo-home}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target moktur make_demo
"$build/tools/make_demo" "$home"
if ! locale charmap 2>/dev/null | grep -qi 'utf-\?8'; then
  export LC_ALL=C.UTF-8
fi
export MOKTUR_WINDIR="$home/windows"
cd "$home"
exec "$root/$build/src/app/moktur" "$@"
