#!/usr/bin/env bash
# Runs a fuzzer of a build made with -DTAVEN_FUZZ=ON (clang) for a bounded
# time: the line data file reader, or the one named (line_calculation_fuzz:
# reading and the whole calculation). Builds nothing.
# Usage: run_fuzz.sh BUILD_DIR SECONDS [FUZZER]
set -euo pipefail
build_dir="${1:?usage: run_fuzz.sh BUILD_DIR SECONDS}"
seconds="${2:?usage: run_fuzz.sh BUILD_DIR SECONDS}"
fuzzer="${build_dir}/${3:-line_data_file_fuzz}"
if [ ! -x "${fuzzer}" ]; then
  echo "run_fuzz.sh: ${fuzzer} not found; configure with -DTAVEN_FUZZ=ON using clang" >&2
  exit 1
fi
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "${work}/corpus"' EXIT
# The fuzzer adds to its corpus: give it a copy of the seeds.
mkdir -p "${work}/corpus" "${work}/crashes"
cp "${here}"/corpus/* "${work}/corpus/"
if ! ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" "${fuzzer}" -max_total_time="${seconds}" \
  -timeout=10 -rss_limit_mb=2048 -artifact_prefix="${work}/crashes/" "${work}/corpus"; then
  echo "run_fuzz.sh: the fuzzer found a failing input; kept in ${work}/crashes" >&2
  exit 1
fi
rm -rf "${work}"
