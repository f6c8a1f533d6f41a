#!/usr/bin/env bash
# Smoke test of the real program in tmux: on a fresh demo home moktur starts and shows the browse
# list, switches to patrol mode and back, quits from the menu, and its settings file then holds the
# window placement. BUILD_DIR names a build folder that already has moktur and make_demo.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-build}
if [ -z "${BUILD_DIR:-}" ]; then
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target moktur make_demo >/dev/null
fi
work=$(mktemp -d)
socket="moktur-smoke-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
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
echo "smoke-moktur: ok"
