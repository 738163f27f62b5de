#!/usr/bin/env bash
# Prints the picture of the layers for docs/architecture.md, drawn from
# cmake/layer_dependencies.txt: a Mermaid graph with an arrow from each
# layer to each layer it may use (the links of its library).
# Usage: layer_graph.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
echo '```mermaid'
echo 'graph BT'
while read -r layer uses; do
  case "$layer" in "" | \#*) continue ;; esac
  if [ -z "$uses" ]; then
    echo "  $layer"
  fi
  for used in $uses; do
    echo "  $layer --> $used"
  done
done <cmake/layer_dependencies.txt
echo '```'
