#!/usr/bin/env bash
# The last screen stays as it was at every ending with typed data: after
# Ctrl-C, SIGTERM, SIGHUP and SIGQUIT rows 1 to 24 are where they were, the
# recovery line takes row 25 without scrolling them, RECOVER.DAT holds the
# typed data and the exit status tells the signal.
build_dir="$(cd "${1:?build directory}" && pwd)"
. "$(dirname "$0")/tmux_lib.sh"

for way in C-c TERM HUP QUIT; do
  E2E_DIR="$(mktemp -d)"
  # The program's status is kept in a file; the shell around it reports
  # nothing on the screen (its stderr goes nowhere), so the screen is the
  # program's own.
  e2e_start "${E2E_DIR}" "sh -c '\"\$0\"; echo \$? >status' ${build_dir}/taven 2>/dev/null"
  e2e_wait_for 'On Which Drive Will Your Data Be On\?'
  e2e_keys Enter
  e2e_wait_for '^       Enter 1, 2, 3, 4, 5 or 6 :\? 1$'
  e2e_type 1
  e2e_keys Enter
  e2e_wait_for '^Do You Wish To Use \(1\) English or \(2\) Metric Units\? 2$'
  e2e_keys Enter
  e2e_wait_for '^What is the Line Name\? TAVEN 1\.7 Base Case$'
  e2e_type "LAST SCREEN ${way}"
  e2e_keys Enter
  e2e_wait_for '^     How Many Phases\? 3$'
  before="$(e2e_screen | head -24)"
  e2e_expect_row 25 '^TAVEN 1\.7 1/90 '
  pane_pid="$(tmux -L "${E2E_SOCKET}" display-message -p '#{pane_pid}')"
  case "${way}" in
    C-c) e2e_keys C-c ;;
    *) pkill "-${way}" -x taven -P "$(pgrep -P "${pane_pid}")" || e2e_fail "no taven to signal" ;;
  esac
  n=0
  until [ -s "${E2E_DIR}/status" ]; do
    sleep 0.1
    n=$((n + 1))
    [ "${n}" -lt 100 ] || e2e_fail "taven did not end after ${way}"
  done
  e2e_wait_for '^Your data were saved in RECOVER\.DAT\$ ?$'
  [ "$(e2e_screen | head -24)" = "${before}" ] || {
    echo "---- before ${way} ----" >&2
    echo "${before}" >&2
    e2e_fail "rows 1 to 24 moved after ${way}"
  }
  case "${way}" in
    C-c) status=130 ;; TERM) status=143 ;; HUP) status=129 ;; QUIT) status=131 ;;
  esac
  [ "$(cat "${E2E_DIR}/status")" = "${status}" ] ||
    e2e_fail "exit status $(cat "${E2E_DIR}/status") after ${way}, not ${status}"
  head -1 "${E2E_DIR}/RECOVER.DAT" | grep -q "^LAST SCREEN ${way}" ||
    e2e_fail "RECOVER.DAT lacks the typed name after ${way}"
  e2e_cleanup
done
e2e_finish
