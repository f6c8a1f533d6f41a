#!/usr/bin/env bash
# Smoke test of the installer in tmux: makes a distribution folder, runs the real install program
# there with a temporary home, takes its default target (~/MOKTUR) and overwrite, answers the copy
# failures of the files the source tree does not have yet, then starts the installed moktur from the
# target folder and quits it from the menu. BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
work=$(mktemp -d)
socket="moktur-install-smoke-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
BUILD_DIR="$build" bash scripts/make-dist.sh "$work/dist" >/dev/null
mkdir -p "$work/home"
target="$work/home/MOKTUR"

screen() { tmux -L "$socket" capture-pane -p -t "$1" 2>/dev/null || true; }
fail() {
  echo "smoke-install: $1" >&2
  echo "--- screen ---" >&2
  screen "$2" >&2
  exit 1
}
# Waits until the screen of a session shows the text (up to 10 seconds).
expect() {
  for _ in $(seq 1 50); do
    if screen "$1" | grep -qF -- "$2"; then return 0; fi
    sleep 0.2
  done
  fail "the screen never showed: $2" "$1"
}
# Waits until a status file is written (up to 10 seconds) and checks that it holds 0.
ended_well() {
  for _ in $(seq 1 50); do
    [ -s "$2" ] && break
    sleep 0.2
  done
  [ -s "$2" ] || fail "$3 did not end" "$1"
  [ "$(cat "$2")" = 0 ] || fail "$3 ended with status $(cat "$2")" "$1"
}

tmux -L "$socket" new-session -d -s install -x 100 -y 30 \
  "cd '$work/dist' && HOME='$work/home' LC_ALL=C.UTF-8 ./install; echo \$? > '$work/install-status'; sleep 60"
expect install "MOKTURインストール"
expect install "$target"
tmux -L "$socket" send-keys -t install Enter
# Files that another part of the product brings are not in every distribution: each is reported.
failed=()
for _ in $(seq 1 50); do
  shown=$(screen install)
  if grep -qF "INSTALL終了" <<<"$shown"; then break; fi
  if grep -qF "コピーに失敗しました" <<<"$shown"; then
    failed+=("$(grep -oE '(moktur\.exe|moktur\.hlp|phone\.dat|moktur1?\.scr|inet_cis\.scr)' <<<"$shown" | head -n 1)")
    tmux -L "$socket" send-keys -t install Enter
    sleep 0.5
    continue
  fi
  sleep 0.2
done
expect install "インストール先のmoktur.exeを実行して下さい"
for name in "${failed[@]}"; do
  case "$name" in moktur.exe | moktur.hlp) fail "the copy of $name failed" install ;; esac
done
tmux -L "$socket" send-keys -t install Enter
ended_well install "$work/install-status" "install"
[ -x "$target/moktur.exe" ] || fail "no program moktur.exe in $target" install
grep -qF "[1000]" "$target/moktur.hlp" || fail "the help file was not unpacked" install
[ ! -e "$work/dist/moktur.exe" ] || fail "the program's source is still in the distribution folder" install
echo "smoke-install: installed into $target${failed[*]:+ (not in this distribution: ${failed[*]})}"

# A member who already set up the built-in engine (a newcomer's first start is scripts/smoke-first-start.sh).
mkdir -p "$work/windows" && : > "$work/windows/lembrak.ini"
tmux -L "$socket" new-session -d -s moktur -x 100 -y 30 \
  "cd '$target' && HOME='$work/home' LC_ALL=C.UTF-8 MOKTUR_WINDIR='$work/windows' ./moktur.exe; echo \$? > '$work/moktur-status'; sleep 60"
# A fresh installation is not set up yet and has no log folder: the start-up says so; OK each notice.
for _ in $(seq 1 50); do
  shown=$(screen moktur)
  if grep -qF "< OK >" <<<"$shown"; then
    tmux -L "$socket" send-keys -t moktur Enter
  elif grep -qF "閲覧モード" <<<"$shown"; then
    break
  fi
  sleep 0.2
done
expect moktur "閲覧モード"
tmux -L "$socket" send-keys -t moktur M-f
expect moktur "X:終了"
tmux -L "$socket" send-keys -t moktur x
ended_well moktur "$work/moktur-status" "the installed moktur"
echo "smoke-install: ok"
