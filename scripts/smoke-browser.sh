#!/usr/bin/env bash
# Smoke test of the log browser in the real program, in tmux: on a fresh demo home a member opens the
# Home Party's log from the main list, reads its three messages in the reader, marks one and replies
# to it, and the reply is in the MOK file for the next patrol; closing the windows leaves no work
# file. BUILD_DIR names a build folder that already has moktur and make_demo.
name=smoke-browser
source "$(dirname "$0")/smoke-demo-lib.sh"

start_moktur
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
quit_moktur
