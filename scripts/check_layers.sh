#!/usr/bin/env bash
# The layering check: each layer is a folder, and a file may include headers
# of its own layer and of the layers below it only. Lowest first:
#   core  console  linedata  files  calculation  program  study
# Files outside these folders (tests, bench, builds) may include any layer.
# Prints every include of a higher layer and fails when there is one.
# Usage: check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
layers=(core console linedata files calculation program study)

rank_of() {
  local i
  for i in "${!layers[@]}"; do
    if [ "${layers[$i]}" = "$1" ]; then
      echo "$i"
      return
    fi
  done
  echo -1
}

faults=0
checked=0
for layer in "${layers[@]}"; do
  [ -d "$layer" ] || continue
  rank=$(rank_of "$layer")
  while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    while IFS=: read -r line included; do
      target=$(rank_of "${included%%/*}")
      if [ "$target" -gt "$rank" ]; then
        echo "$file:$line: the $layer layer includes \"$included\" of the higher ${included%%/*} layer"
        faults=$((faults + 1))
      fi
    done < <(awk '/^[ \t]*#[ \t]*include[ \t]*"/ {
                   s = $0; sub(/^[^"]*"/, "", s); sub(/".*/, "", s); print FNR ":" s }' "$file")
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
echo "layering: $checked files, every include of its own layer or below"
