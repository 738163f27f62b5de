#!/usr/bin/env bash
# The picture of the layers in docs/architecture.md is the one the layer
# table draws: after a change of cmake/layer_dependencies.txt, paste the
# output of scripts/layer_graph.sh between its markers.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
shown=$(sed -n '/<!-- layer graph: begin -->/,/<!-- layer graph: end -->/p' \
  "$source_dir/docs/architecture.md" | sed '1d;$d')
drawn=$(bash "$source_dir/scripts/layer_graph.sh" "$source_dir")
if [ "$shown" != "$drawn" ]; then
  echo "docs/architecture.md shows another layer graph than the table draws:"
  diff <(echo "$drawn") <(echo "$shown") || true
  exit 1
fi
echo "architecture: the layer graph is the table's"
