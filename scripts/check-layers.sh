#!/usr/bin/env bash
# Layer check: a source file under src/ may include only headers of its own folder and of the
# folders its library depends on (directly or through others), as src/CMakeLists.txt declares them.
# Prints every include that reaches a higher or unrelated folder and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

awk '
  # Joins the moktur_library(...) calls of src/CMakeLists.txt into one line each.
  FNR == NR {
    line = $0; sub(/#.*/, "", line)
    if (open) { call = call " " line } else if (line ~ /^(moktur_library|add_library|target_link_libraries)\(/) { call = line; open = 1 }
    if (open && call ~ /\)/) {
      gsub(/[()]/, " ", call); n = split(call, w, /[ \t]+/)
      if (w[1] == "moktur_library") {
        name = w[2]; folder = w[3]; sub(/^\$\{S\}\//, "", folder)
        folderOf[name] = folder; libOf[folder] = name; mode = ""
        for (i = 4; i <= n; i++) {
          if (w[i] ~ /^[A-Z_]+$/) { mode = w[i]; continue }
          if (mode == "DEPS" && w[i] ~ /^moktur_/) deps[name] = deps[name] " " w[i]
          if (mode == "EXCLUDE") excluded[folder "/" w[i]] = 1
        }
      } else if (w[1] == "target_link_libraries" && w[3] == "INTERFACE") {
        for (i = 4; i <= n; i++) if (w[i] ~ /^moktur_/) deps[w[2]] = deps[w[2]] " " w[i]
      }
      open = 0; call = ""
    }
    next
  }
  function reach(name, seen,    parts, k, m) {
    if (name in seen) return
    seen[name] = 1
    m = split(deps[name], parts, " ")
    for (k = 1; k <= m; k++) reach(parts[k], seen)
  }
  # The library whose folder is the longest prefix of a path below src/.
  function owner(path,    best, f) {
    best = ""
    for (f in libOf) if (index(path, f "/") == 1 && length(f) > length(best)) best = f
    return best
  }
  FNR == 1 {
    file = FILENAME; sub(/^src\//, "", file)
    own = owner(file)
    delete allowed
    if (own != "") {
      delete seen; reach(libOf[own], seen)
      for (s in seen) if (s in folderOf) allowed[folderOf[s]] = 1
    }
  }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
    to = owner(target)
    if (own == "" || to == "" || to in allowed) next
    printf "%s:%d: includes %s (%s is above %s or beside it)\n", FILENAME, FNR, target, to, own
    bad = 1
  }
  END { exit bad }
' src/CMakeLists.txt $(find src -name '*.h' -o -name '*.cpp' | sort) && echo "layers: every include stays in its own layer or below"
