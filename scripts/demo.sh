#!/usr/bin/env bash
# Builds moktur, makes a demo home once (demo-home/: settings file, engine INI and settings, MOK
# folder and a log store of a few forums) and runs moktur on it in this terminal. It starts the
# service stand-in on a free loopback port with generated content (demo-home/service, made once),
# points the engine at it (MOKTUR_SERVICE) and stops it when moktur quits: course 1 patrols it for
# real. Your own settings are never touched: the demo runs in demo-home with its own configuration
# folder. Arguments go to moktur.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-machine.sh
root=$(pwd)
build=${BUILD_DIR:-build-demo}
home=${MOKTUR_DEMO_HOME:-$root/demo-home}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target moktur make_demo moktur-service moktur-service-gen
"$build/tools/make_demo" "$home"
if [ ! -f "$home/service/accounts.ini" ]; then
  "$build/tools/moktur-service-gen" --out "$home/service" --forums 2 --rooms 2 --messages 20 --board 5 \
    --libraries 1 --files 3 --mails 3 --member DEMO0001:demopass1:デモ会員 --areas 1 >/dev/null
fi
if ! locale charmap 2>/dev/null | grep -qi 'utf-\?8'; then
  export LC_ALL=C.UTF-8
fi

# The stand-in prints the port it bound as its first line.
portfile=$(mktemp)
"$root/$build/tools/moktur-service" --data "$home/service" --quiet >"$portfile" &
service=$!
stop_service() {
  kill "$service" 2>/dev/null || true
  wait "$service" 2>/dev/null || true
  rm -f "$portfile"
}
trap stop_service EXIT
for _ in $(seq 1 50); do
  [ -s "$portfile" ] && break
  sleep 0.1
done
port=$(head -n 1 "$portfile")
[ -n "$port" ] || { echo "demo: the service stand-in did not start" >&2; exit 1; }

export MOKTUR_WINDIR="$home/windows"
export MOKTUR_SERVICE="127.0.0.1:$port"
cd "$home"
"$root/$build/src/app/moktur" "$@"
