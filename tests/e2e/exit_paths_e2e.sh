#!/usr/bin/env bash
# The terminal is given back on every way out: SIGTERM, Ctrl-C and a crash
# signal each leave a shell that echoes and reads lines again.
build_dir="$(cd "${1:?build directory}" && pwd)"
. "$(dirname "$0")/tmux_lib.sh"

E2E_DIR="$(mktemp -d)"
e2e_start "${E2E_DIR}" "${build_dir}/taven"
n=0
for way in TERM C-c SEGV; do
  e2e_wait_for 'On Which Drive Will Your Data Be On\?'
  case "${way}" in
    C-c) e2e_keys C-c ;;
    *) pkill "-${way}" -P "$(tmux -L "${E2E_SOCKET}" display-message -p '#{pane_pid}')" -x taven ||
      e2e_fail "no taven process to signal" ;;
  esac
  n=$((n + 1))
  # Typed once the shell's prompt is back (after the last screen, at its
  # cursor): keys typed while the program is still ending would be echoed
  # ahead of the prompt.
  e2e_wait_for '\$ ?$' 10
  e2e_type "echo back-\$((40+${n}))"
  e2e_keys Enter
  e2e_wait_for "^back-4${n}\$" 10
  e2e_type "clear; ${build_dir}/taven"
  e2e_keys Enter
done
e2e_finish
