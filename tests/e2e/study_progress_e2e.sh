#!/usr/bin/env bash
# taven-study shows a progress bar on a terminal when a run takes more than
# a second, redrawn in place with the count, percentage, rate and time left,
# and erased when the run ends. The delay is
# set to nothing here (TAVEN_STUDY_PROGRESS_DELAY_MS=0), so the test does
# not depend on how fast the machine is; a short run with the usual delay
# shows no bar.
build_dir="$(cd "${1:?build directory}" && pwd)"
. "$(dirname "$0")/tmux_lib.sh"

E2E_DIR="$(mktemp -d)"
# The base case.
printf '%s\r\n' "Progress" ' 2             3             2 ' \
  '-5             35            3             500           0            AC' \
  ' 0             35            3             500           120          AC' \
  ' 5             35            3             500           240          AC' \
  '-3             40 ' ' 3             40 ' ' 2 ' ' 1             1 ' ' 3             2 ' \
  ' 4             457           30            6.3 ' ' 14            4.05          300           40 ' \
  ' 4             40            8             4             20            2 ' \
  ' 100 ' ' 90 ' ' 80 ' ' 70 ' ' 60 ' ' 50 ' ' 40 ' ' 30 ' ' 20 ' ' 10 ' >"${E2E_DIR}/P.DAT"
cd "${E2E_DIR}" || e2e_fail "no scratch directory"
count=2000
yes P.DAT | head -n "${count}" | tr '\n' ' ' >args
study="${build_dir}/taven-study"
e2e_start "${E2E_DIR}" "'${study}' run --format csv P.DAT P.DAT >short.csv; echo short-\$?"
e2e_wait_for '^short-0' 30
e2e_screen | grep -Eq '^\[[#.]+\]' && e2e_fail "a bar for a short run"

tmux -L "${E2E_SOCKET}" pipe-pane -o "cat >>'${E2E_DIR}/pane.log'"
e2e_type "clear; TAVEN_STUDY_PROGRESS_DELAY_MS=0 '${study}' run --format csv \$(cat args) >out.csv; echo done-\$?"
e2e_keys Enter
e2e_wait_for '^done-0' 60
# Erased: the line of the bar is blank on the screen.
e2e_screen | grep -Eq '^\[[#.]+\]' && e2e_fail "the bar stayed on the screen: $(e2e_screen)"
[ "$(wc -l <"${E2E_DIR}/out.csv")" -eq $((count + 1)) ] || e2e_fail "expected ${count} rows"
# Drawn from the first line on, each time over the last one.
grep -aq $'\r\\[\\.\\{40\\}\\] 1/'"${count}  0%  " "${E2E_DIR}/pane.log" ||
  e2e_fail "the bar was not drawn in place from the first line: $(tr '\r' '|' <"${E2E_DIR}/pane.log" | tail -c 300)"
grep -aEq "\\[#{40}\\] ${count}/${count}  100%  [0-9.]+/s  0s left" "${E2E_DIR}/pane.log" ||
  e2e_fail "no final count, rate and time left: $(tr '\r' '|' <"${E2E_DIR}/pane.log" | tail -c 300)"
e2e_finish
