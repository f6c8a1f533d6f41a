# Shared by the tmux smoke tests that walk moktur on a fresh demo home: sourced by them after they set
# `name`. Builds what is missing when BUILD_DIR is not given, makes the demo home in a temporary
# folder and offers the steps the tests are written in.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
build=${BUILD_DIR:-build}
if [ -z "${BUILD_DIR:-}" ]; then
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" -j "$(nproc)" --target moktur make_demo >/dev/null
fi
command -v tmux >/dev/null || { echo "$name: tmux is missing" >&2; exit 1; }
work=$(mktemp -d)
socket="moktur-$name-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"$root/$build/tools/make_demo" "$work/home" >/dev/null

fail() {
  echo "$name: $1" >&2
  echo "--- screen ---" >&2
  tmux -L "$socket" capture-pane -p -t smoke >&2 2>/dev/null || true
  echo "--- mok ---" >&2
  iconv -f CP932 -t UTF-8 "$work/home/mok/mok" >&2 2>/dev/null || true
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
keys() { tmux -L "$socket" send-keys -t smoke "$@"; }
# A left press and release at a cell (1-based column and row), as the terminal reports them.
click() {
  local x y
  x=$(printf "\\$(printf '%03o' $(($1 + 32)))")
  y=$(printf "\\$(printf '%03o' $(($2 + 32)))")
  tmux -L "$socket" send-keys -t smoke -l $'\e[M '"$x$y"
  tmux -L "$socket" send-keys -t smoke -l $'\e[M#'"$x$y"
}
# A left click on the first place the screen shows the text.
click_text() {
  local screen line before
  screen=$(tmux -L "$socket" capture-pane -p -t smoke)
  line=$(printf '%s\n' "$screen" | grep -n -F -- "$1" | head -1 | cut -d: -f1)
  [ -n "$line" ] || fail "nothing to click: $1"
  before=$(printf '%s\n' "$screen" | sed -n "${line}p")
  before=${before%%"$1"*}
  click $(($(printf '%s' "$before" | LC_ALL=C.UTF-8 wc -L) + 1)) "$line"
  sleep 0.2
}
# moktur on the demo home in a 100x30 terminal; the editors it starts end at once.
start_moktur() {
  tmux -L "$socket" new-session -d -s smoke -x 100 -y 30 \
    "cd '$work/home' && LC_ALL=C.UTF-8 VISUAL=true EDITOR=true MOKTUR_WINDIR='$work/home/windows' '$root/$build/src/app/moktur'; echo \$? > '$work/status'; sleep 60"
}
# 終了 from the menu; moktur must end with status 0.
quit_moktur() {
  keys M-f
  expect "X:終了"
  keys x
  for _ in $(seq 1 50); do
    [ -s "$work/status" ] && break
    sleep 0.2
  done
  [ -s "$work/status" ] || fail "moktur did not end after 終了"
  [ "$(cat "$work/status")" = 0 ] || fail "moktur ended with status $(cat "$work/status")"
  echo "$name: ok"
}
