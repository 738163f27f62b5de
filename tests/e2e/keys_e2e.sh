#!/usr/bin/env bash
# Whole keys in a real terminal, under several terminal descriptions: Home,
# End, the cursor keys, F1 and Alt+x at a key wait end the wait and leave
# nothing for the next question; in a field they, and a control sequence of
# 41 parameters, are refused and nothing of them is stored; F12 and Ctrl-P
# print the screen; a field shows what was typed, not the tail of the old
# value.
build_dir="$(cd "${1:?build directory}" && pwd)"
. "$(dirname "$0")/tmux_lib.sh"

PROMPT='Type the FILE NAME as <filenm\.ext> and press RETURN\.\(! for dir\)\?'
NOT_CHARACTERS=(Home End Up Down Left Right F1 M-x)
LONG_SEQUENCE=$'\e[1'
for ((i = 0; i < 40; i++)); do LONG_SEQUENCE+=';1'; done
LONG_SEQUENCE+='m'

press_enter() {
  local i
  for ((i = 0; i < $1; i++)); do e2e_keys Enter; done
}

printed_bytes() { wc -c <"${E2E_DIR}/LPT1.PRN" 2>/dev/null || echo 0; }

for term in ${E2E_TERMS:-xterm-256color screen tmux-256color vt100 unset}; do
  E2E_DIR="$(mktemp -d)"
  if [ "${term}" = unset ]; then
    e2e_start "${E2E_DIR}" "env -u TERM ${build_dir}/taven"
  else
    e2e_start "${E2E_DIR}" "env TERM=${term} ${build_dir}/taven"
  fi
  e2e_wait_for 'On Which Drive Will Your Data Be On\?'
  # In a field: refused, the default stays, Enter takes it. A control
  # sequence with 41 parameters is one key too: nothing of it is typed.
  e2e_keys "${NOT_CHARACTERS[@]}"
  e2e_type z
  e2e_wait_for '^    Enter A, B, C, or D\? z$'
  e2e_type "${LONG_SEQUENCE}y"
  e2e_wait_for '^    Enter A, B, C, or D\? zy$'
  e2e_keys BSpace BSpace Enter
  e2e_wait_for '^       Enter 1, 2, 3, 4, 5 or 6 :\? 1$'

  # At the load dialog's key wait each key ends the wait and is gone: the
  # name typed next is all the answer holds.
  for k in "${NOT_CHARACTERS[@]}" F12; do
    e2e_type 2
    e2e_keys Enter
    e2e_wait_for '^Press any key to continue\.$'
    e2e_keys "${k}"
    [ "${k}" = F12 ] && e2e_keys Right  # the print is no key press
    e2e_type Z
    e2e_wait_for "^${PROMPT} Z\$"
    e2e_keys "${NOT_CHARACTERS[@]}"
    e2e_type Y
    e2e_wait_for "^${PROMPT} ZY\$"
    e2e_keys C-p
    e2e_type X
    e2e_wait_for "^${PROMPT} ZYX\$"
    e2e_keys Escape
    e2e_wait_for '^       Enter 1, 2, 3, 4, 5 or 6 :\? 1$'
  done
  # Ctrl-P in each pass and F12 twice: ten screens of 25 rows of 82 bytes.
  [ "$(printed_bytes)" -eq $((10 * 2050)) ] || e2e_fail "LPT1.PRN holds $(printed_bytes) bytes"
  grep -Eq "^${PROMPT} ZY *"$'\r$' "${E2E_DIR}/LPT1.PRN" ||
    e2e_fail "the printed screen does not show the answer being typed"

  # Screen 1: the line name typed over the base case name, with keys
  # without a character among the letters; 5 typed over 40.
  e2e_type 1
  e2e_keys Enter
  e2e_wait_for '^Do You Wish To Use \(1\) English or \(2\) Metric Units\? 2$'
  e2e_keys Enter
  e2e_wait_for '^What is the Line Name\? TAVEN 1\.7 Base Case$'
  e2e_type AB
  e2e_keys Home End Left F1 M-x
  e2e_type a
  e2e_wait_for '^What is the Line Name\? ABa$'
  e2e_keys Enter
  press_enter 2
  e2e_wait_for '^     Thunder DAY Level \(Enter 0 to use Thunder HOUR Level\)\? 40$'
  e2e_type 5
  e2e_wait_for '^     Thunder DAY Level \(Enter 0 to use Thunder HOUR Level\)\? 5$'
  e2e_keys BSpace
  e2e_wait_for '^     Thunder DAY Level \(Enter 0 to use Thunder HOUR Level\)\? 40$'
  press_enter 5
  e2e_wait_for 'E N T R Y / E D I T  # 2'
  press_enter 18
  # The conductor location display's key wait: Home leaves nothing.
  e2e_wait_for 'Hit Any Key to Continue\.'
  e2e_keys Home
  e2e_wait_for 'E N T R Y / E D I T  # 3'
  e2e_type 7
  e2e_wait_for '^How many conductors should be checked\? 7$'
  e2e_keys BSpace
  press_enter 5
  e2e_wait_for 'E N T R Y / E D I T  # 4'
  press_enter 7
  e2e_wait_for 'E N T R Y / E D I T  # 5'
  press_enter 16
  e2e_wait_for '^       Enter 1, 2, 3, 4, 5 or 6 :\? 1$'
  # The stored name, as the data review shows it.
  e2e_type 3
  e2e_keys Enter
  e2e_wait_for 'S U M M A R Y'
  e2e_keys Enter
  e2e_wait_for '^LINE NAME IS ABa$'
  e2e_expect_row 14 '^# OF EXPOSED CONDUCTORS FOR EVALUATION = 2$'  # as before the key wait
  e2e_expect_row 17 '^THUNDER DAY LEVEL 40 '
  e2e_keys Enter
  e2e_wait_for '^       Enter 1, 2, 3, 4, 5 or 6 :\? 1$'
  e2e_type 6
  e2e_keys Enter
  e2e_wait_for '^\$ ?$'
  e2e_cleanup
done
e2e_finish
