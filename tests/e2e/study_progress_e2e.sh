#!/usr/bin/env bash
# taven-study shows a progress bar on a terminal when a run takes more than
# about a second, and ends it with the final count.
build_dir="$(cd "${1:?build directory}" && pwd)"
. "$(dirname "$0")/tmux_lib.sh"

E2E_DIR="$(mktemp -d)"
# The base case, named often enough for about three seconds of work.
printf '%s\r\n' "Progress" ' 2             3             2 ' \
  '-5             35            3             500           0            AC' \
  ' 0             35            3             500           120          AC' \
  ' 5             35            3             500           240          AC' \
  '-3             40 ' ' 3             40 ' ' 2 ' ' 1             1 ' ' 3             2 ' \
  ' 4             457           30            6.3 ' ' 14            4.05          300           40 ' \
  ' 4             40            8             4             20            2 ' \
  ' 100 ' ' 90 ' ' 80 ' ' 70 ' ' 60 ' ' 50 ' ' 40 ' ' 30 ' ' 20 ' ' 10 ' >"${E2E_DIR}/P.DAT"
cd "${E2E_DIR}" || e2e_fail "no scratch directory"
yes P.DAT | head -n 1000 | tr '\n' ' ' >probe
started=$(date +%s%N)
"${build_dir}/taven-study" run --jobs 1 --format csv $(cat probe) >/dev/null || e2e_fail "probe run failed"
elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 + 1 ))
count=$(( 1000 * 3000 / elapsed_ms ))
[ "${count}" -lt 1000 ] && count=1000
[ "${count}" -gt 200000 ] && count=200000  # within the argument-length limit
yes P.DAT | head -n "${count}" | tr '\n' ' ' >args
e2e_start "${E2E_DIR}" "${build_dir}/taven-study run --jobs 1 --format csv \$(cat args) >out.csv; echo done-\$?"
e2e_wait_for "^\\[#+\\.*\\] [0-9]+/${count}" 30
e2e_wait_for "^\\[#{40}\\] ${count}/${count}" 60
e2e_wait_for '^done-0' 30
[ "$(wc -l <"${E2E_DIR}/out.csv")" -eq $((count + 1)) ] || e2e_fail "expected ${count} rows"
e2e_finish
