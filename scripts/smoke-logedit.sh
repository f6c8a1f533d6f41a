#!/usr/bin/env bash
# Smoke test of working on a log in the real program, in tmux: on a fresh demo home a member opens
# room 3 of the beginners' forum in the log browser, draws a thread's comment tree, reads a message
# of it and follows its route back into last month's log, then deletes one message (更新) and moves
# another into last month's log (ログ転送); every other message stays, and the old body is the
# backup. BUILD_DIR names a build folder that already has moktur and make_demo.
name=smoke-logedit
source "$(dirname "$0")/smoke-demo-lib.sh"
body="$work/home/log/FPC/FPC.M03"
month="$work/home/oldlog/1996_02/FPC/FPC.M03"
# One key at a time: escape sequences sent together can reach the program as a lone Esc.
keys() {
  for key in "$@"; do
    tmux -L "$socket" send-keys -t smoke "$key"
    sleep 0.15
  done
}
utf8() { iconv -f CP932 -t UTF-8 "$1"; }
# Opens room 3's log from the forum's room list (its viewer box is checked by then): a click on the
# room picks it.
open_room3() {
  click_text "96/01/01 ソフトウェア"
  expect "3 30 ( 3) 96/01/01 ソフトウェア"
  expect "ツリー(T)"
}

start_moktur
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
quit_moktur
