#!/usr/bin/env bash
# The line editor knows where its answer is after the answer scrolled the
# screen: at the load dialog's name prompt on row 24, 16 characters and 16
# Backspaces leave the prompt clean and a name typed then echoes after it and
# loads; at the footing field on row 23 of entry screen 5, 130 digits erased
# leave the value 100 alone, and 130 digits refused (too large) are blanked
# before the question comes again where the field now stands; "12" and
# Backspace shows "1" and takes 1.
build_dir="$(cd "${1:?build directory}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
. "${here}/tmux_lib.sh"

PROMPT='Type the FILE NAME as <filenm\.ext> and press RETURN\.\(! for dir\)\?'
MENU='^       Enter 1, 2, 3, 4, 5 or 6 :\? 1$'

press() {
  local i
  for ((i = 0; i < $2; i++)); do e2e_keys "$1"; done
}

# wait_row N PATTERN: row N shows the pattern.
wait_row() {
  local n=0
  until e2e_row "$1" | grep -Eq -- "$2"; do
    sleep 0.1
    n=$((n + 1))
    [ "${n}" -lt 100 ] || e2e_fail "row $1 does not come to match: $2"
  done
}

# wait_cursor ROW COL: the cursor (rows and columns from 1) is there, where
# the next answer is typed.
wait_cursor() {
  local n=0
  until [ "$(tmux -L "${E2E_SOCKET}" display-message -p '#{cursor_y},#{cursor_x}')" = \
    "$(($1 - 1)),$(($2 - 1))" ]; do
    sleep 0.1
    n=$((n + 1))
    [ "${n}" -lt 100 ] || e2e_fail "the cursor is not at row $1, column $2"
  done
}

# no_nines: nothing of the 130 nines is left on the screen (the 20 % row
# holds 90).
no_nines() {
  if e2e_screen | grep -q 99; then e2e_fail "stale digits on the screen ($1)"; fi
}

E2E_DIR="$(mktemp -d)"
mkdir "${E2E_DIR}/SUBDIR"
cp "${here}/../fuzz/corpus/base_case.dat" "${E2E_DIR}/SUBDIR/LINE0001.DAT"
e2e_start "${E2E_DIR}" "${build_dir}/taven"
e2e_wait_for 'On Which Drive Will Your Data Be On\?'
e2e_keys Enter
e2e_wait_for "${MENU}"

# The load prompt brought down to row 24 by Enter alone, twice a row each.
e2e_type 2
e2e_keys Enter
e2e_wait_for '^Press any key to continue\.$'
e2e_keys Space
e2e_wait_for "^${PROMPT}\$"
press Enter 9
e2e_wait_for "^${PROMPT}\$"
wait_row 24 "^${PROMPT}\$"
e2e_type ABCDEFGHIJKLMNOP
e2e_wait_for '^P$'
e2e_expect_row 23 "^${PROMPT} ABCDEFGHIJKLMNO\$"
e2e_expect_row 24 '^P$'
press BSpace 16
wait_row 23 "^${PROMPT}\$"
e2e_expect_row 24 '^$'
e2e_type 'SUBDIR\LINE0001.DAT'
e2e_wait_for '^\.DAT$'
e2e_expect_row 23 "^${PROMPT} SUBDIR\\\\LINE0001\$"
e2e_keys Enter
e2e_wait_for 'D A T A   R E V I E W'
e2e_expect_row 2 '^LINE NAME IS TAVEN 1\.7 Base Case'
e2e_keys Space
e2e_wait_for "${MENU}"

# Entry screen 1: "12" and Backspace at the thunder day level.
e2e_type 4
e2e_keys Enter
e2e_wait_for '^Do You Wish To Use \(1\) English or \(2\) Metric Units\? 2$'
press Enter 4
e2e_wait_for '^     Thunder DAY Level \(Enter 0 to use Thunder HOUR Level\)\? 40$'
e2e_type 12
e2e_wait_for '^     Thunder DAY Level \(Enter 0 to use Thunder HOUR Level\)\? 12$'
e2e_keys BSpace
e2e_wait_for '^     Thunder DAY Level \(Enter 0 to use Thunder HOUR Level\)\? 1$'
e2e_keys Enter
press Enter 4
e2e_wait_for 'E N T R Y / E D I T  # 2'
press Enter 18
e2e_wait_for 'Hit Any Key to Continue\.'
e2e_keys Enter
e2e_wait_for 'E N T R Y / E D I T  # 3'
press Enter 5
e2e_wait_for 'E N T R Y / E D I T  # 4'
press Enter 7
e2e_wait_for 'E N T R Y / E D I T  # 5'
press Enter 15
wait_cursor 23 37
e2e_expect_row 23 '^    10 %  > {23}\? 100$'

# The footing field on row 23: 130 digits (a third row scrolls), erased.
e2e_type "$(printf '9%.0s' {1..130})"
e2e_wait_for '^9{6}$'
press BSpace 130
e2e_wait_for '\? 100$'
no_nines "erased"
e2e_keys Enter
e2e_wait_for "${MENU}"

# The same field again: 130 digits are too large a number, refused.
e2e_type 4
e2e_keys Enter
e2e_wait_for '^Do You Wish To Use \(1\) English or \(2\) Metric Units\? 2$'
press Enter 9
e2e_wait_for 'E N T R Y / E D I T  # 2'
press Enter 18
e2e_wait_for 'Hit Any Key to Continue\.'
e2e_keys Enter
e2e_wait_for 'E N T R Y / E D I T  # 3'
press Enter 5
e2e_wait_for 'E N T R Y / E D I T  # 4'
press Enter 7
e2e_wait_for 'E N T R Y / E D I T  # 5'
press Enter 15
wait_cursor 23 37
e2e_type "$(printf '9%.0s' {1..130})"
e2e_wait_for '^9{6}$'
e2e_keys Enter
# Asked again where the field now stands, after its label (two rows up).
e2e_wait_for '^    10 %  > {23}\? 100$'
e2e_expect_row 21 '^    10 %  > {23}\? 100$'
e2e_expect_row 22 '^$'
e2e_expect_row 23 '^$'
no_nines "refused"
e2e_keys Enter
e2e_wait_for "${MENU}"

# What was taken: thunder days 1, the footing value 100.
e2e_type 3
e2e_keys Enter
e2e_wait_for 'Screen or on \(2\) Printer\? 1$'
e2e_keys Enter
e2e_wait_for 'D A T A   R E V I E W'
e2e_wait_for '^THUNDER DAY LEVEL 1 '
e2e_keys Enter
e2e_wait_for "${MENU}"
e2e_type 6
e2e_keys Enter
e2e_wait_for '^\$ ?$'
e2e_finish
