#!/usr/bin/env bash
# Smoke test of a forum's windows in the real program, in tmux: on a fresh demo home the member opens
# the library view, a forum, its library and reserves a download; then the forum list, a forum, a
# room and its titles, and reserves two bodies. The MOK file then holds both blocks. BUILD_DIR names
# a build folder that already has moktur and make_demo.
name=smoke-lists
source "$(dirname "$0")/smoke-demo-lib.sh"

start_moktur
expect "閲覧モード　全フォーラムリスト"

# The library view: the forum's room list shows its libraries; the library's files, newest first.
keys M-5
expect "閲覧モード　全ライブラリリスト"
keys BTab BTab BTab BTab BTab   # from the ライブラリ button back to the list
keys Down Down Space            # row 1: the forum (row 0 is the group's header)
expect "フリーソフト"
keys Down Space
expect "EDIT.LZH"
keys Down Space                 # EDIT.LZH
keys M-g                        # 予約
expect "MOKファイルに予約しました"
keys Enter
keys M-q                        # the library list
keys M-q                        # the room list

# The forum list: the forum's room list shows its rooms' title listings; room 1's titles.
keys M-4
expect "閲覧モード　全フォーラムリスト"
keys BTab BTab BTab BTab        # from the 全部 button back to the list
keys Down Down Down Down Down Down Down Down Down Down Space   # row 9: パソコン初心者フォーラム
expect "オープニングメッセージ"
keys Down Space                 # room 1
expect "Re:はじめまして"
keys Down Space Down Space      # both titles
keys M-g                        # 記事取得
expect "MOKファイルに予約しました"
keys Enter

expected=$'*BULTITLE 2\r\n*BULTITLE 3\r\n*GO FPC\r\n*LIB 1\r\n*DOWN PROT:BPL\r\n2\r\nEDIT.LZH\r\n*GO FPC\r\n*MES 1\r\n*#1,2\r\n'
printf '%s' "$expected" | cmp -s - "$work/home/mok/mok" || fail "the MOK file does not hold the two reservations"

keys M-q M-q                    # the title list and the room list
quit_moktur
