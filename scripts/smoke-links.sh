#!/usr/bin/env bash
# Smoke test of the links, the ID search and the board notices in the real program, in tmux: on a
# fresh demo home the member finds a sender's titles by the ID typed, follows a link in a message to
# the message it names and reserves the one it lacks, then reserves the titles of every board of the
# board notices. The MOK file then holds both blocks. BUILD_DIR names a build folder that already has
# moktur and make_demo.
name=smoke-links
source "$(dirname "$0")/smoke-demo-lib.sh"

start_moktur
expect "閲覧モード　全フォーラムリスト"

# The travel forum's room 1: its titles, and the ID search with nothing selected.
for _ in $(seq 1 11); do keys Down; done  # row 10: 旅行フォーラム (FTRAVEL)
keys Space
expect "国内旅行"
keys Space                                 # room 1
expect "旅行にもパソコンを"
keys M-f
expect "I:ID検索"
keys i
expect "検索したいIDを入力して下さい"
keys GHI09876 Enter
expect "*   2 GHI09876"
keys M-q                                   # the title list

# The same room's log, its second message, and the link in it.
keys M-v                                   # Viewer: the room's log
keys BTab BTab Space                       # back to the list, room 1
expect "京都の紅葉"
keys Enter                                 # 閲覧: the oldest message first
expect "今年も見事でした。"
keys n
expect '{\FPC\MES 2\1,5}'
click 6 5                                  # the link line
expect "リンク情報一覧"
expect "未取得記事:5"
expect "増設メモリについて"
keys M-g                                   # 閲覧: the linked message in a reader of its own
expect "８ＭＢ増設しました。"
keys M-q
expect "未取得記事:5"
keys M-r                                   # 記事取得
expect "MOKファイルに予約しました"
keys Enter
keys M-q M-q M-q M-q                       # the follower, the reader, the log, the room list
expect "閲覧モード　全フォーラムリスト"

# The board notices: every board's titles.
keys F10 Right Right
expect "K:掲示板"
keys k
expect "3.売ります買います"
keys M-a M-r                               # 全部, 予約
expect "ＭＯＫを作成しました"
keys Enter

expected=$'*BULTITLE 2\r\n*BULTITLE 3\r\n*GO FPC\r\n*MES 2\r\n*#5\r\n*BULTITLE 1\r\n*BULTITLE 2\r\n*BULTITLE 3\r\n*BULTITLE 4\r\n'
printf '%s' "$expected" | cmp -s - "$work/home/mok/mok" || fail "the MOK file does not hold the two reservations"
ls "$work/home" | grep -q '^_LNK' && fail "the follower left work files: $(ls "$work/home")"

quit_moktur
