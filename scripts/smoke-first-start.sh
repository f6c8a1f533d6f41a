#!/usr/bin/env bash
# Smoke test of a newcomer's first start in tmux: with no settings file and no engine set up, moktur
# leads through the quick set-up with the keyboard, writes the first patrol file, starts the patrol
# and opens the main window in setup mode; after quitting, the settings file holds the member's
# data. BUILD_DIR names a build folder that already has moktur.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-build}
if [ -z "${BUILD_DIR:-}" ]; then
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target moktur >/dev/null
fi
work=$(mktemp -d)
socket="moktur-first-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/config"

fail() {
  echo "smoke-first-start: $1" >&2
  echo "--- screen ---" >&2
  tmux -L "$socket" capture-pane -p -t first >&2 2>/dev/null || true
  exit 1
}
screen() { tmux -L "$socket" capture-pane -p -t first 2>/dev/null; }
# Waits until the screen shows the text (up to 10 seconds).
expect() {
  for _ in $(seq 1 50); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.2
  done
  fail "the screen never showed: $1"
}
keys() { tmux -L "$socket" send-keys -t first "$@"; }

tmux -L "$socket" new-session -d -s first -x 100 -y 30 \
  "cd '$work/home' && LC_ALL=C.UTF-8 MOKTUR_WINDIR='$work/config' '$root/$build/src/app/moktur'; echo \$? > '$work/status'; sleep 60"
expect "MOKTURの初期設定を始めます。"
keys Enter
expect "はじめに、セットアップの方法を選んでください"
keys Enter
expect "１．お名前を入力して下さい"
keys "Taro" Tab "ABC01234" Tab "himitsu" Tab "03" Enter
expect "取り込んだログからフォーラムを登録しますか？"
keys M-n
expect "全フォーラムの一覧を取りますか？"
keys M-y
expect "加入フォーラムの一覧を取りますか？"
keys M-y
expect "初回巡回を始めます。"
keys Enter
expect "設定モード"

# The patrol's own window may answer with a box at any time: each round closes a box that is up,
# else quits from the menu, until moktur has ended.
for _ in $(seq 1 30); do
  [ -s "$work/status" ] && break
  if screen | grep -qF "< OK >"; then
    keys Enter
  else
    keys M-f
    sleep 0.3
    if screen | grep -qF "X:終了"; then keys x; else keys Escape; fi
  fi
  sleep 0.5
done
[ -s "$work/status" ] || fail "moktur did not end after 終了"
[ "$(cat "$work/status")" = 0 ] || fail "moktur ended with status $(cat "$work/status")"

settings="$work/config/MOKTUR.INI"
[ -f "$settings" ] || fail "no settings file was written"
for line in "user_name=Taro" "user_id=ABC01234" "terminal=TRUE" "mainmode=2"; do
  grep -q "^$line" "$settings" || fail "the settings file lacks $line"
done
[ -f "$work/config/lembrak.ini" ] || fail "the engine is not marked as set up"
patrol="$work/home/mok/ttlmok"
[ "$(tr -d '\r' < "$patrol")" = "$(printf '*ALLFORUM\n*MYFORUM')" ] || fail "the first patrol file is not as asked"
[ "$(stat -c %a "$patrol")" = 600 ] || fail "the first patrol file is not private"
echo "smoke-first-start: ok"
