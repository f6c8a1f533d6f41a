#!/usr/bin/env bash
# Smoke test of the log browser in the real program, in tmux: on a fresh demo home a member opens the
# Home Party's log from the main list, reads its three messages in the reader, marks one and replies
# to it, and the reply is in the MOK file for the next patrol; closing the windows leaves no work
# file. BUILD_DIR names a build folder that already has moktur and make_demo.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-build}
if [ -z "${BUILD_DIR:-}" ]; then
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target moktur make_demo >/dev/null
fi
work=$(mktemp -d)
socket="moktur-browser-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"$root/$build/tools/make_demo" "$work/home" >/dev/null

fail() {
  echo "smoke-browser: $1" >&2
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
keys() { tmux -L "$socket" send-keys -t smoke "$@"; }

# The editor the reply opens is `true`: it ends at once and leaves the MOK file as written.
tmux -L "$socket" new-session -d -s smoke -x 100 -y 30 \
  "cd '$work/home' && LC_ALL=C.UTF-8 VISUAL=true EDITOR=true MOKTUR_WINDIR='$work/home/windows' '$root/$build/src/app/moktur'; echo \$? > '$work/status'; sleep 60"
expect "閲覧モード　全フォーラムリスト"
expect "ホームパーティ"
# The sixth row is the Home Party: selecting it opens its log, newest first.
for _ in 1 2 3 4 5 6; do keys Down; done
keys Space
expect "場所について"
expect "閲覧(G)"
# 閲覧 with nothing selected starts at the oldest message; n pages on.
keys Enter
expect "来月の第一土曜日です。"
keys n
expect "楽しみにしています。"
keys n
expect "駅からの道を教えてください。"
# Mark it (ツール, 記事をマーク): the caption carries the mark.
keys M-t
expect "記事をマーク"
keys m
expect "★  3 [96/01/01 12:00]"            # the caption shows blanks once
# Reply with its lines quoted: 切り抜き, すべてを選択, then 返答.
keys M-k
expect "すべてを選択"
keys a
keys M-r
for _ in $(seq 1 50); do
  iconv -f CP932 -t UTF-8 "$work/home/mok/mok" 2>/dev/null | grep -qF "#3 RE:場所について" && break
  sleep 0.2
done
mok=$(iconv -f CP932 -t UTF-8 "$work/home/mok/mok")
printf '%s\n' "$mok" | grep -qx $'\\*HP HPDEMO\r' || fail "the MOK file has no home party block: $mok"
printf '%s\n' "$mok" | grep -qF "#3 RE:場所について" || fail "the MOK file has no reply line: $mok"
printf '%s\n' "$mok" | grep -qF "｜駅からの道を教えてください。" || fail "the quoted line is missing: $mok"
printf '%s\n' "$mok" | grep -qx $'/POST\r' || fail "the block does not end with /POST: $mok"
# The end of the log, then the reader and the list close.
keys n
expect "これ以上記事はありません"
keys M-q
expect "最新(N)"
keys M-q
expect "閲覧モード　全フォーラムリスト"
ls "$work/home" | grep -q '^_BRO' && fail "work files were left: $(ls "$work/home")"
keys M-f
expect "X:終了"
keys x
for _ in $(seq 1 50); do
  [ -s "$work/status" ] && break
  sleep 0.2
done
[ -s "$work/status" ] || fail "moktur did not end after 終了"
[ "$(cat "$work/status")" = 0 ] || fail "moktur ended with status $(cat "$work/status")"
echo "smoke-browser: ok"
