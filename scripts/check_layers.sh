#!/usr/bin/env bash
# The layering check: each layer is a folder, and a file of a layer may
# include headers of its own layer and of the layers that
# cmake/layer_dependencies.txt lists for it, nothing else of the tree. The
# same table decides what CMake links each layer's library to.
#
# Every include form is resolved as the compiler finds it: "..." first
# beside the including file (so "../program/x.h" and "sibling.h" count by
# where they lead), then from the top of the tree, as <...> is. An include
# that leads into a folder of the tree that is not an allowed layer (another
# layer, tests/, builds/, ...) is a fault. Files outside the layers (tests,
# bench, builds) may include anything.
# Prints every fault and fails when there is one.
# Usage: check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
table=cmake/layer_dependencies.txt
[ -f "$table" ] || {
  echo "no layer table $table" >&2
  exit 1
}

declare -A allowed=()
layers=()
while read -r layer uses; do
  case "$layer" in "" | \#*) continue ;; esac
  layers+=("$layer")
  allowed[$layer]=" $layer $uses "
done <"$table"

faults=0
checked=0
for layer in "${layers[@]}"; do
  [ -d "$layer" ] || continue
  while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    # Each include as line, form and the path it names.
    while IFS=$'\t' read -r line form included; do
      resolved=""
      if [ "$form" = '"' ] && [ -e "$(dirname "$file")/$included" ]; then
        resolved=$(realpath -m --relative-to=. "$(dirname "$file")/$included")
      elif [ -e "$included" ] || [ -d "${included%%/*}" ]; then
        resolved=$(realpath -m --relative-to=. "$included")
      fi
      [ -n "$resolved" ] || continue        # a system or library header
      top=${resolved%%/*}
      [ "$top" != "$resolved" ] || continue # a file at the top of the tree
      [ -d "$top" ] || continue
      case "${allowed[$layer]}" in
        *" $top "*) ;;
        *)
          if [ -n "${allowed[$top]+set}" ]; then
            echo "$file:$line: the $layer layer includes \"$included\" of the $top layer, which it may not use"
          else
            echo "$file:$line: the $layer layer includes \"$included\" from $top/, which is no layer"
          fi
          faults=$((faults + 1))
          ;;
      esac
    done < <(awk '/^[ \t]*#[ \t]*include[ \t]*["<]/ {
                    s = $0; sub(/^[ \t]*#[ \t]*include[ \t]*/, "", s)
                    form = substr(s, 1, 1); close_mark = (form == "<") ? ">" : "\""
                    s = substr(s, 2); sub(close_mark ".*", "", s)
                    print FNR "\t" form "\t" s }' "$file")
  done < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

if [ "$checked" -eq 0 ]; then
  echo "no layer folders found" >&2
  exit 1
fi
if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) against the layering"
  exit 1
fi
echo "layering: $checked files, every include of its own layer or one it may use"
