#!/usr/bin/env bash
# The data storage dialog in a real terminal: blanks typed over the default
# Y answer no at both questions (no name is asked, no file written, the run
# goes on); Esc at either name prompt answers that question no, takes the
# prompt away and the dialog goes on as after N; Enter alone at a name
# prompt beeps and asks again.
build_dir="$(cd "${1:?build directory}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
. "${here}/tmux_lib.sh"

SAVE_DATA='^Do you want to SAVE this data to a DISK FILE\? \(Y/N\)\? '
SAVE_OUTPUT='^Do you want to SAVE output to a DISK FILE\? \(Y/N\)\? '
NAME='^Enter the DISK FILE NAME <filenm\.ext>\?'
MENU='^       Enter 1, 2, 3, 4, 5 or 6 :\? 1$'

# to_storage: the program started, BASE.DAT loaded, menu choice 5.
to_storage() {
  e2e_type "clear; ${build_dir}/taven"
  e2e_keys Enter
  e2e_wait_for 'On Which Drive Will Your Data Be On\?'
  e2e_keys Enter
  e2e_wait_for "${MENU}"
  e2e_type 2
  e2e_keys Enter
  e2e_wait_for '^Press any key to continue\.$'
  e2e_keys Space
  e2e_wait_for 'press RETURN\.\(! for dir\)\?'
  e2e_type BASE.DAT
  e2e_keys Enter
  e2e_wait_for 'D A T A   R E V I E W'
  e2e_keys Space
  e2e_wait_for "${MENU}"
  e2e_type 5
  e2e_keys Enter
  e2e_wait_for "${SAVE_DATA}Y\$"
}

# run_goes_on: the shielding stage comes; Ctrl-C ends the program there.
run_goes_on() {
  e2e_wait_for 'S H I E L D I N G   C A L C U L A T I O N'
  e2e_keys C-c
  e2e_wait_for '\$ ?$'
  [ "$(ls "${E2E_DIR}")" = BASE.DAT ] || e2e_fail "files were written: $(ls "${E2E_DIR}")"
}

# wait_for_bell: the program has rung the terminal's bell.
wait_for_bell() {
  local n=0
  until [ "$(tmux -L "${E2E_SOCKET}" display-message -p '#{window_bell_flag}')" = 1 ]; do
    sleep 0.1
    n=$((n + 1))
    [ "${n}" -lt 100 ] || e2e_fail "no beep: $1"
  done
}

E2E_DIR="$(mktemp -d)"
cp "${here}/../fuzz/corpus/base_case.dat" "${E2E_DIR}/BASE.DAT"
e2e_start "${E2E_DIR}" true

# Blanks over the default, at both questions.
to_storage
e2e_type '  '
e2e_keys Enter
e2e_wait_for "${SAVE_OUTPUT}Y\$"
e2e_expect_row 6 "${SAVE_OUTPUT}Y\$"
e2e_expect_row 4 '^$'
e2e_type '  '
e2e_keys Enter
run_goes_on

# Esc at both name prompts, after Enter alone was refused at the first.
to_storage
e2e_keys Enter
e2e_wait_for "${NAME} ?\$"
e2e_expect_row 4 "${NAME} ?\$"
e2e_keys Enter
wait_for_bell "an empty name"
e2e_wait_for "${NAME} ?\$"
e2e_type LINE.DAT
e2e_wait_for "${NAME} LINE\\.DAT\$"
e2e_keys Escape
e2e_wait_for "${SAVE_OUTPUT}Y\$"
e2e_expect_row 4 '^$'
e2e_expect_row 6 "${SAVE_OUTPUT}Y\$"
e2e_keys Enter
e2e_wait_for "${NAME} ?\$"
e2e_expect_row 7 "${NAME} ?\$"
e2e_type OUT.TXT
e2e_keys Escape
run_goes_on
e2e_finish
