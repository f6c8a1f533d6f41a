#!/usr/bin/env bash
# Terminal smoke test: runs the front-end's demo program in a detached tmux session of 80x24, moves
# the focus, presses buttons, answers a message box and quits, checking the screen at each step.
# BUILD_DIR selects the build folder (default build); the demo is built there when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
demo="$build/tests/tui_demo"
if [ ! -x "$demo" ]; then
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" --target tui_demo -j "$(nproc)" >/dev/null
fi
command -v tmux >/dev/null || { echo "smoke: tmux is missing" >&2; exit 1; }

socket="moktur-smoke-$$"
session="smoke"
result=$(mktemp)
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -f "$result"
}
trap cleanup EXIT

tmux -L "$socket" -f /dev/null new-session -d -s "$session" -x 80 -y 24 \
  "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color '$PWD/$demo'; echo \$? > '$result'; sleep 30"

screen() { tmux -L "$socket" capture-pane -p -t "$session"; }
# Waits up to 5 seconds for the screen to show the text.
expect() {
  for _ in $(seq 50); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "smoke: the screen never showed '$1'; it shows:" >&2
  screen >&2
  exit 1
}
keys() { tmux -L "$socket" send-keys -t "$session" "$@"; }

expect "押した回数: 0"
expect "F:ファイル"
# Focus: the name edit, the list, the check box, then the button; Space presses it.
keys Tab Tab Tab
keys Space
expect "押した回数: 1"
# Enter presses the focused button.
keys Enter
expect "押した回数: 2"
# Typing into the edit: Shift-Tab back to it.
keys BTab BTab BTab
keys -l "abc"
expect "abc"
# Alt+Q asks a question in a message box; Y answers it.
keys M-q
expect "続けますか?"
keys y
expect "答え: はい"
# The menu: F10 opens it, Enter runs its first item.
keys F10
expect "P:押す"
keys Enter
expect "押した回数: 3"
# Esc ends the program.
keys Escape
for _ in $(seq 50); do
  [ -s "$result" ] && break
  sleep 0.1
done
if [ "$(cat "$result" 2>/dev/null)" != "0" ]; then
  echo "smoke: the demo did not end cleanly (exit code '$(cat "$result" 2>/dev/null)')" >&2
  screen >&2
  exit 1
fi
echo "smoke: ok"
