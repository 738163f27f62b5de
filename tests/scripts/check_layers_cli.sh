#!/usr/bin/env bash
# The layering check fails on a forbidden include in every form, and passes
# the same small tree without it. Each case is a scratch tree with the real
# table and a few layer files.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
check="$source_dir/scripts/check_layers.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A small tree: the real table, one header in each of several layers.
make_tree() {
  local tree=$1
  mkdir -p "$tree/cmake" "$tree/core" "$tree/text" "$tree/console" "$tree/calculation/results" \
    "$tree/program" "$tree/tests"
  cp "$source_dir/cmake/layer_dependencies.txt" "$tree/cmake/"
  printf '#pragma once\n' >"$tree/core/numbers.h"
  printf '#pragma once\n#include "core/numbers.h"\n' >"$tree/text/output_channel.h"
  printf '#pragma once\n#include "text/output_channel.h"\n' >"$tree/console/terminal_device.h"
  printf '#pragma once\n' >"$tree/program/error_trap.h"
  printf '#pragma once\n' >"$tree/tests/harness.h"
  printf '#pragma once\n' >"$tree/calculation/results/steps.h"
  printf '#include <cstdio>\n#include <CLI/CLI.hpp>\n#include "steps.h"\n#include "text/output_channel.h"\n' \
    >"$tree/calculation/results/run_sequence.cpp"
}

expect() {
  local want=$1 name=$2 tree=$3 status=0 output
  output=$(bash "$check" "$tree" 2>&1) || status=$?
  if { [ "$want" = pass ] && [ "$status" -ne 0 ]; } || { [ "$want" = fail ] && [ "$status" -eq 0 ]; }; then
    echo "FAIL: $name: expected the check to $want, it exited $status:"
    echo "$output"
    failures=$((failures + 1))
  fi
}

make_tree "$scratch/clean"
expect pass "a tree whose includes all follow the table" "$scratch/clean"

# Each forbidden form, added to the calculation layer's source.
cases=(
  '#include "console/terminal_device.h"|a quoted include of the terminal layer'
  '#include <program/error_trap.h>|an angle include of the program layer'
  '#include "../../program/error_trap.h"|a relative path into the program layer'
  '#include "../../text/../console/terminal_device.h"|a relative path through an allowed layer'
  '  #  include   "console/terminal_device.h"|an include with blanks around the hash'
  '#include "tests/harness.h"|an include of a folder that is no layer'
)
n=0
for entry in "${cases[@]}"; do
  n=$((n + 1))
  include=${entry%%|*}
  name=${entry#*|}
  tree="$scratch/case$n"
  make_tree "$tree"
  printf '%s\n' "$include" >>"$tree/calculation/results/run_sequence.cpp"
  expect fail "$name" "$tree"
done

# The text layer may not use the terminal, although the terminal uses it.
make_tree "$scratch/upward"
printf '#include "console/terminal_device.h"\n' >>"$scratch/upward/text/output_channel.h"
expect fail "a lower layer including a layer that uses it" "$scratch/upward"

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "check_layers: every forbidden form refused, the clean tree passed"
