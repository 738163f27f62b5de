#!/usr/bin/env bash
# docs/errors.md and the code name the same step numbers: every step that a
# subsystem's steps.h defines is listed in the tables of docs/errors.md once,
# and every step listed there is defined in the code. A step number used
# without its named constant would escape this check, so every raise goes
# through a steps.h constant.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$source_dir"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mapfile -t layers < <(awk '/^[a-z]/ { print $1 }' cmake/layer_dependencies.txt)
find "${layers[@]}" -name steps.h -print0 | xargs -0 grep -hoE 'constexpr int [a-z_0-9]+ = [0-9]{4};' |
  grep -oE '[0-9]{4}' | sort >"$scratch/code"
grep -oE '^\| [0-9]{4} \|' docs/errors.md | grep -oE '[0-9]{4}' | sort >"$scratch/docs"

faults=0
if [ ! -s "$scratch/code" ]; then
  echo "no step numbers found in the steps.h files"
  exit 1
fi
for dup in $(uniq -d "$scratch/code"); do
  echo "step $dup is defined twice in the code"
  faults=$((faults + 1))
done
for dup in $(uniq -d "$scratch/docs"); do
  echo "step $dup is listed more than once in docs/errors.md"
  faults=$((faults + 1))
done
for missing in $(comm -23 <(sort -u "$scratch/code") <(sort -u "$scratch/docs")); do
  echo "step $missing is raised by the code but not listed in docs/errors.md"
  faults=$((faults + 1))
done
for stale in $(comm -13 <(sort -u "$scratch/code") <(sort -u "$scratch/docs")); do
  echo "step $stale is listed in docs/errors.md but defined nowhere in the code"
  faults=$((faults + 1))
done
# A literal step number handed to a raise or a checked operation instead of
# its constant.
literal=$(grep -rnE '(raise_error|store|checked_[a-z_]+|read_(number|text))\([^;]*, *[1-6][0-9]{3}\)' \
  --include='*.cpp' --include='*.h' "${layers[@]}" || true)
if [ -n "$literal" ]; then
  echo "step numbers written as literals (name them in the subsystem's steps.h):"
  echo "$literal"
  faults=$((faults + 1))
fi
if [ "$faults" -gt 0 ]; then
  echo "$faults fault(s) between the code's step numbers and docs/errors.md"
  exit 1
fi
echo "step numbers: $(wc -l <"$scratch/code") in the code, each listed once in docs/errors.md"
