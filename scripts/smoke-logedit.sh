#!/usr/bin/env bash
# Smoke test of working on a log in the real program, in tmux: on a fresh demo home a member opens
# room 3 of the beginners' forum in the log browser, draws a thread's comment tree, reads a message
# of it and follows its route back into last month's log, then deletes one message (更新) and moves
# another into last month's log (ログ転送); every other message stays, and the old body is the
# backup. BUILD_DIR names a build folder that already has moktur and make_demo.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-build}
if [ -z "${BUILD_DIR:-}" ]; then
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target moktur make_demo >/dev/null
fi
work=$(mktemp -d)
socket="moktur-logedit-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"$root/$build/tools/make_demo" "$work/home" >/dev/null
body="$work/home/log/FPC/FPC.M03"
month="$work/home/oldlog/1996_02/FPC/FPC.M03"

fail() {
  echo "smoke-logedit: $1" >&2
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
# Fails when the screen shows the text.
absent() {
  sleep 0.5
  if tmux -L "$socket" capture-pane -p -t smoke 2>/dev/null | grep -qF -- "$1"; then fail "the screen still shows: $1"; fi
}
# One key at a time: escape sequences sent together can reach the program as a lone Esc.
keys() {
  for key in "$@"; do
    tmux -L "$socket" send-keys -t smoke "$key"
    sleep 0.15
  done
}
# A left click on the first place the screen shows the text, as the terminal reports it.
click_text() {
  local screen line before x y
  screen=$(tmux -L "$socket" capture-pane -p -t smoke)
  line=$(printf '%s\n' "$screen" | grep -n -F -- "$1" | head -1 | cut -d: -f1)
  [ -n "$line" ] || fail "nothing to click: $1"
  before=$(printf '%s\n' "$screen" | sed -n "${line}p")
  before=${before%%"$1"*}
  x=$(($(printf '%s' "$before" | LC_ALL=C.UTF-8 wc -L) + 1))
  x=$(printf "\\$(printf '%03o' $((x + 32)))")
  y=$(printf "\\$(printf '%03o' $((line + 32)))")
  tmux -L "$socket" send-keys -t smoke -l $'\e[M '"$x$y"
  tmux -L "$socket" send-keys -t smoke -l $'\e[M#'"$x$y"
  sleep 0.2
}
utf8() { iconv -f CP932 -t UTF-8 "$1"; }
# Opens room 3's log from the forum's room list (its viewer box is checked by then): a click on the
# room picks it.
open_room3() {
  click_text "96/01/01 ソフトウェア"
  expect "3 30 ( 3) 96/01/01 ソフトウェア"
  expect "ツリー(T)"
}

tmux -L "$socket" new-session -d -s smoke -x 100 -y 30 \
  "cd '$work/home' && LC_ALL=C.UTF-8 VISUAL=true EDITOR=true MOKTUR_WINDIR='$work/home/windows' '$root/$build/src/app/moktur'; echo \$? > '$work/status'; sleep 60"
expect "閲覧モード　全フォーラムリスト"
# Row 9 is the beginners' forum: its room list; checking Viewer opens the rooms' logs.
for _ in $(seq 1 10); do keys Down; done
keys Space
expect "＜パソコン初心者フォーラム＞ FPC"
keys Tab Tab Space
expect "[X] Viewer"
open_room3
expect "00010/00010 DEF05678 はなこ"

# The tree of message 8's thread: its root 5 answers a message of last month, so 5 heads the tree.
# (In a list the first Down puts the caret on the first line; Space selects and moves on.)
keys Down Down Down Space      # line 3: message 8
keys M-t
expect "コメントツリー"
expect "├─6 はなこ"
expect "│ └─7 たろう"
expect "└─8 じろう"
# Message 7 in the reader, and its route: 7, 6, 5 here, then 3 and 1 in last month's folder.
keys Down Down Down Space
keys Enter
expect "00006へのコメント"
expect "試してみます。"
keys M-o
expect "ルート探査"
expect "00005/00005 ABC01234 たろう"
expect "00003/00003 GHI09876 じろう"
expect "00001/00001 ABC01234 たろう"
# The route's root, read from last month's log.
for _ in $(seq 1 6); do keys Down; done
keys Space Enter
expect "便利なソフトを教えてください。"
keys M-q                       # the route's reader
absent "便利なソフトを教えてください。"
keys M-q                       # the route
absent "ルート探査"
keys M-q                       # the tree's reader
absent "試してみます。"
keys M-q                       # the tree
absent "コメントツリー"
keys M-q                       # the log list
expect "＜パソコン初心者フォーラム＞ FPC"

# 削除 of message 10, then 更新: the body lacks it, the old body is the backup.
open_room3
keys Down Space M-d
absent "Re:エディタの話"
keys M-u
expect "ファイルを更新しますか"
keys y
expect "＜パソコン初心者フォーラム＞ FPC"
[ -f "$body.BAK" ] || fail "no backup FPC.M03.BAK: $(ls "$work/home/log/FPC")"
utf8 "$body" | grep -qF "昔からの物です。" && fail "message 10 is still in the body"
utf8 "$body.BAK" | grep -qF "昔からの物です。" || fail "the backup lacks message 10"

# ログ転送 of message 9 into last month's log: it leaves the list and the body, the others stay.
open_room3
expect "00009/00009 GHI09876 じろう"
keys Down Space
keys M-l
keys m
expect "ログ転送先"
click_text "&2:2月"            # a pick in the list chooses at once
expect "選んだログを転送しますか"
keys y
absent "エディタの話"
expect "00008/00008 GHI09876 じろう"
utf8 "$month" | grep -qF "何を使っていますか。" || fail "message 9 did not reach last month's log"
utf8 "$body" | grep -qF "何を使っていますか。" && fail "message 9 is still in the body"
for text in マクロも使えますか。 使えます。 試してみます。 私も使っています。; do
  utf8 "$body" | grep -qF "$text" || fail "the body lost: $text"
done
keys M-q
expect "＜パソコン初心者フォーラム＞ FPC"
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
echo "smoke-logedit: ok"
