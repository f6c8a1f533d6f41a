#!/usr/bin/env bash
# Makes the distribution folder from a build: the install program; moktur (as moktur.exe), its help
# file moktur.hlp and the access-point table phone.dat compressed in the SZDD format; the outside
# terminal's scripts moktur.scr, moktur1.scr and inet_cis.scr as they are. phone.dat and the scripts
# are taken from src/, tools/ or data/ when the source tree has them, and skipped otherwise.
#   bash scripts/make-dist.sh [folder]   (default <build>/dist; BUILD_DIR names the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=${1:-$build/dist}
if [ -e "$out" ] && [ -n "$(ls -A "$out")" ] && [ ! -f "$out/install" ]; then
  echo "make-dist: $out holds other files; give an empty or new folder" >&2
  exit 1
fi
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target moktur install_program szdd moktur_help_file >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rm -rf "$out"
mkdir -p "$out"
szdd="$build/tools/dist/szdd"

# The programs without their debug information.
program() {
  cp "$1" "$2"
  if command -v strip >/dev/null; then strip "$2"; fi
  chmod 755 "$2"
}
program "$build/src/app/install" "$out/install"
program "$build/src/app/moktur" "$tmp/moktur.exe"
"$szdd" "$tmp/moktur.exe" "$out/moktur.exe"
chmod 755 "$out/moktur.exe"
"$build/tools/dist/moktur_help_file" "$tmp/moktur.hlp"
"$szdd" "$tmp/moktur.hlp" "$out/moktur.hlp"

# A product file of the source tree, matched without regard to case; empty when there is none.
find_source() {
  local dirs=()
  for d in src tools data; do [ -d "$d" ] && dirs+=("$d"); done
  find "${dirs[@]}" -type f -iname "$1" | sort | head -n 1
}
skipped=()
phone=$(find_source phone.dat)
if [ -n "$phone" ]; then "$szdd" "$phone" "$out/phone.dat"; else skipped+=(phone.dat); fi
for script in moktur.scr moktur1.scr inet_cis.scr; do
  found=$(find_source "$script")
  if [ -n "$found" ]; then cp "$found" "$out/$script"; else skipped+=("$script"); fi
done

echo "make-dist: $out holds: $(cd "$out" && ls | tr '\n' ' ')"
if [ ${#skipped[@]} -gt 0 ]; then
  echo "make-dist: not in the source tree, left out: ${skipped[*]}"
fi
