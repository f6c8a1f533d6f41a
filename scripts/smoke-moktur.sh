#!/usr/bin/env bash
# Smoke test of the real program in tmux: on a fresh demo home moktur starts and shows the browse
# list, switches to patrol mode and back, quits from the menu, and its settings file then holds the
# window placement; then, against the service stand-in on a free loopback port, course 1 patrols
# for real and the browse list shows the patrolled forums as updated. BUILD_DIR names a build folder
# that already has moktur, make_demo, moktur-service and moktur-service-gen.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-build}
if [ -z "${BUILD_DIR:-}" ]; then
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target moktur make_demo moktur-service moktur-service-gen >/dev/null
fi
work=$(mktemp -d)
socket="moktur-smoke-$$"
service=""
cleanup() {
  tmux -L "moktur-smoke-$$" kill-server 2>/dev/null || true
  tmux -L "moktur-smoke-patrol-$$" kill-server 2>/dev/null || true
  if [ -n "$service" ]; then kill "$service" 2>/dev/null || true; wait "$service" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
"$root/$build/tools/make_demo" "$work/home" >/dev/null

fail() {
  echo "smoke-moktur: $1" >&2
  echo "--- screen ---" >&2
  tmux -L "$socket" capture-pane -p -t smoke >&2 2>/dev/null || true
  exit 1
}
# Waits until the screen shows the text (up to 10 seconds).
expect() {
  for _ in $(seq 1 50); do
    if tmux -L "$socket" capture-pane -p -t smoke 2>/dev/null | grep -qF -- "$1"; then return 0; fi
    sleep 0.2
  done
  fail "the screen never showed: $1"
}

tmux -L "$socket" new-session -d -s smoke -x 100 -y 30 \
  "cd '$work/home' && LC_ALL=C.UTF-8 MOKTUR_WINDIR='$work/home/windows' '$root/$build/src/app/moktur'; echo \$? > '$work/status'; sleep 60"
expect "閲覧モード　全フォーラムリスト"
expect "パソコン初心者フォーラム"
tmux -L "$socket" send-keys -t smoke M-a
expect "巡回モード　全リスト"
expect "巡回１(1)"
tmux -L "$socket" send-keys -t smoke M-b
expect "閲覧モード　全フォーラムリスト"
tmux -L "$socket" send-keys -t smoke M-f
expect "X:終了"
tmux -L "$socket" send-keys -t smoke x
for _ in $(seq 1 50); do
  [ -s "$work/status" ] && break
  sleep 0.2
done
[ -s "$work/status" ] || fail "moktur did not end after 終了"
[ "$(cat "$work/status")" = 0 ] || fail "moktur ended with status $(cat "$work/status")"
grep -q "^window_left=" "$work/home/MOKTUR.INI" || fail "the settings file holds no window placement"
grep -q "^window_bottom=" "$work/home/MOKTUR.INI" || fail "the settings file holds no window placement"

# A patrol of course 1 against the stand-in.
"$root/$build/tools/moktur-service-gen" --out "$work/service" --forums 2 --rooms 2 --messages 20 \
  --member DEMO0001:demopass1:demo >/dev/null
"$root/$build/tools/moktur-service" --data "$work/service" --quiet >"$work/port" &
service=$!
for _ in $(seq 1 50); do
  [ -s "$work/port" ] && break
  sleep 0.1
done
port=$(head -n 1 "$work/port")
[ -n "$port" ] || fail "the service stand-in did not start"
rm -f "$work/status"
tmux -L "$socket" kill-server 2>/dev/null || true
socket="moktur-smoke-patrol-$$"
tmux -L "$socket" new-session -d -s smoke -x 100 -y 30 \
  "cd '$work/home' && LC_ALL=C.UTF-8 MOKTUR_WINDIR='$work/home/windows' MOKTUR_SERVICE=127.0.0.1:$port '$root/$build/src/app/moktur'; echo \$? > '$work/status'; sleep 60"
expect "閲覧モード"
tmux -L "$socket" send-keys -t smoke M-a
expect "巡回モード"
tmux -L "$socket" send-keys -t smoke M-1
expect "巡回開始 ]"
tmux -L "$socket" send-keys -t smoke Space
expect "巡回先の確認"
tmux -L "$socket" send-keys -t smoke Enter
for _ in $(seq 1 100); do
  [ -s "$work/home/log/logout1.log" ] && break
  sleep 0.2
done
[ -s "$work/home/log/logout1.log" ] || fail "the patrol did not log out"
[ -s "$work/home/log/FG001/FG001.M01" ] || fail "the patrol fetched no bodies"
sleep 1
tmux -L "$socket" send-keys -t smoke M-b
expect "閲覧モード"
tmux -L "$socket" send-keys -t smoke M-1
expect "リスト更新完了"
expect "FG002"
tmux -L "$socket" send-keys -t smoke M-f
expect "X:終了"
tmux -L "$socket" send-keys -t smoke x
for _ in $(seq 1 50); do
  [ -s "$work/status" ] && break
  sleep 0.2
done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "moktur did not end well after the patrol"
echo "smoke-moktur: ok"
