#!/usr/bin/env bash
# Only printable cells reach the terminal: a line name and a file name that
# hold terminal commands (retitle the window, paint the background red) are
# shown as code page 437 glyphs, or "?" without UTF-8, and change nothing.
# The bottom-right cell is drawn. SIGQUIT leaves a usable terminal.
build_dir="$(cd "${1:?build directory}" && pwd)"
. "$(dirname "$0")/tmux_lib.sh"

MENU='^       Enter 1, 2, 3, 4, 5 or 6 :\? 1$'
HOSTILE=$'\e]2;PWNED\a\e[41mRed'

# The base case with a hostile name and phase 3 at 40 m out, 6 m below
# ground: the conductor location display puts its digit in row 25, column 80.
write_line_file() {
  printf '%s\r\n' "${HOSTILE}" \
    ' 2             3             2 ' \
    '-5             35            3             500           0            AC' \
    ' 0             35            3             500           120          AC' \
    ' 40           -6             3             500           240          AC' \
    '-3             40 ' ' 3             40 ' ' 2 ' ' 1             1 ' ' 3             2 ' \
    ' 4             457           30            7 ' ' 14            5             300           40 ' \
    ' 4             40            8             4             20            2 ' \
    ' 100 ' ' 90 ' ' 80 ' ' 70 ' ' 60 ' ' 50 ' ' 40 ' ' 30 ' ' 20 ' ' 10 ' >"$1"
}

press_enter() {
  local i
  for ((i = 0; i < $1; i++)); do e2e_keys Enter; done
}

# The pane as the terminal shows it, attributes included: no colour, and
# the title as it was set before the program ran.
expect_terminal_untouched() {
  local title
  title="$(tmux -L "${E2E_SOCKET}" display-message -p '#{pane_title}')"
  [ "${title}" = before ] || e2e_fail "the window title became: ${title}"
  if tmux -L "${E2E_SOCKET}" capture-pane -p -e | grep -q $'\e\\['; then
    e2e_fail "the pane shows colours or attributes"
  fi
}

# load_hostile_file: the load dialog with its list, then the data review.
load_hostile_file() {
  e2e_wait_for "${MENU}"
  e2e_type 2
  e2e_keys Enter
  e2e_wait_for '^Press any key to continue\.$'
  e2e_keys Enter
  e2e_wait_for '\(! for dir\)\?$'
  e2e_type '!'
  e2e_keys Enter
  e2e_wait_for 'Bytes free'
  e2e_type LINE.DAT
  e2e_keys Enter
  e2e_wait_for 'D A T A   R E V I E W'
}

for locale in C.UTF-8 C; do
  E2E_DIR="$(mktemp -d)"
  write_line_file "${E2E_DIR}/LINE.DAT"
  : >"${E2E_DIR}/x${HOSTILE}.DAT"
  e2e_start "${E2E_DIR}" "printf '\\033]2;before\\033\\\\'; env LC_ALL=${locale} ${build_dir}/taven"
  e2e_wait_for 'On Which Drive Will Your Data Be On\?'
  e2e_keys Enter
  load_hostile_file
  if [ "${locale}" = C.UTF-8 ]; then
    e2e_expect_row 2 '^LINE NAME IS ←]2;PWNED•←\[41mRed$'
  else
    e2e_expect_row 2 '^LINE NAME IS \?]2;PWNED\?\?\[41mRed$'
  fi
  expect_terminal_untouched
  if [ "${locale}" = C ]; then
    # Ended at the review: its last screen stays in view, still harmless.
    e2e_keys C-c
    e2e_wait_for '\$$'
    e2e_expect_row 2 '^LINE NAME IS \?]2;PWNED\?\?\[41mRed$'
    expect_terminal_untouched
    e2e_cleanup
    continue
  fi
  e2e_keys Enter
  # The same name in a field, then the conductor location display.
  e2e_wait_for "${MENU}"
  e2e_type 4
  e2e_keys Enter
  e2e_wait_for '^Do You Wish To Use \(1\) English or \(2\) Metric Units\? 2$'
  e2e_keys Enter
  e2e_wait_for '^What is the Line Name\? ←]2;PWNED•←\[41mRed$'
  press_enter 26
  e2e_wait_for 'Hit Any Key to Continue\.'
  e2e_expect_row 25 'PRINTED COPY of Scree 3$'
  expect_terminal_untouched
  # Ended here, the display stays in view with its bottom-right cell.
  e2e_keys C-c
  e2e_wait_for 'Hit Any Key to Continue\.\$'  # the shell prompt at the cursor
  e2e_expect_row 25 'PRINTED COPY of Scree 3$'
  expect_terminal_untouched
  e2e_cleanup
done

# SIGQUIT: the terminal comes back echoing and reading lines, and the exit
# status tells the signal.
E2E_DIR="$(mktemp -d)"
e2e_start "${E2E_DIR}" "${build_dir}/taven; echo status-\$?"
e2e_wait_for 'On Which Drive Will Your Data Be On\?'
pkill -QUIT -P "$(tmux -L "${E2E_SOCKET}" display-message -p '#{pane_pid}')" -x taven ||
  e2e_fail "no taven process to signal"
e2e_wait_for '^status-131$'
e2e_type "clear; stty -a | tr ' ' '\\n' | grep -xE 'echo|icanon' | tr '\\n' ' '; echo :stty"
e2e_keys Enter
e2e_wait_for '^icanon echo :stty$'
e2e_finish
