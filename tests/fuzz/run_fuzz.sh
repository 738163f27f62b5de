#!/usr/bin/env bash
# Runs the fuzzers of a build made with -DTAVEN_FUZZ=ON (clang), each for a
# bounded time: the named ones, or every NAME_fuzz program of the build.
# Builds nothing. Seeds: tests/fuzz/corpus/NAME/ when that folder exists,
# otherwise the files of tests/fuzz/corpus/.
# Usage: run_fuzz.sh BUILD_DIR SECONDS [NAME...]
set -euo pipefail
build_dir="${1:?usage: run_fuzz.sh BUILD_DIR SECONDS [NAME...]}"
seconds="${2:?usage: run_fuzz.sh BUILD_DIR SECONDS [NAME...]}"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"

names=("$@")
if [ "${#names[@]}" -eq 0 ]; then
  for program in "${build_dir}"/*_fuzz; do
    [ -x "${program}" ] && names+=("$(basename "${program}")")
  done
fi
if [ "${#names[@]}" -eq 0 ]; then
  echo "run_fuzz.sh: no fuzzers in ${build_dir}; configure with -DTAVEN_FUZZ=ON using clang" >&2
  exit 1
fi

fuzz_one() {
  local name="$1" fuzzer="${build_dir}/$1" work seeds
  if [ ! -x "${fuzzer}" ]; then
    echo "run_fuzz.sh: ${fuzzer} not found" >&2
    return 1
  fi
  work="$(mktemp -d)"
  # The fuzzer adds to its corpus: give it a copy of the seeds.
  mkdir -p "${work}/corpus" "${work}/crashes"
  seeds="${here}/corpus"
  [ -d "${here}/corpus/${name}" ] && seeds="${here}/corpus/${name}"
  find "${seeds}" -maxdepth 1 -type f -exec cp {} "${work}/corpus/" \;
  echo "== fuzzing ${name} for ${seconds} s"
  if ! ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" "${fuzzer}" -max_total_time="${seconds}" \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix="${work}/crashes/" "${work}/corpus"; then
    rm -rf "${work}/corpus"
    echo "run_fuzz.sh: ${name} found a failing input; kept in ${work}/crashes" >&2
    return 1
  fi
  rm -rf "${work}"
}

status=0
for name in "${names[@]}"; do fuzz_one "${name}" || status=1; done
exit "${status}"
