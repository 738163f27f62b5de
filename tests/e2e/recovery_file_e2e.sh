#!/usr/bin/env bash
# Typed data are not lost when the program has to end: a calculation fault
# (a footing resistance of 0 ohm), a damaged file loaded over typed data and
# a closed terminal window (SIGHUP) in entry screen 2 each leave RECOVER.DAT
# with the typed data, and choice 2 loads it back.
build_dir="$(cd "${1:?build directory}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
. "${here}/tmux_lib.sh"

E2E_DIR="$(mktemp -d)"
base="${here}/../fuzz/corpus/base_case.dat"
# The base case with the lowest footing resistance 0 ohm.
sed '$ s/^ 10 / 0 /' "${base}" >"${E2E_DIR}/ZERO.DAT"
head -c 200 "${base}" >"${E2E_DIR}/CUT.DAT"

to_menu() { e2e_enter_until 'M A I N  M E N U'; }

start() {
  e2e_type "clear; ${build_dir}/taven"
  e2e_keys Enter
  e2e_wait_for 'On Which Drive Will Your Data Be On\?'
  e2e_keys Enter
  e2e_wait_for 'M A I N  M E N U'
}

e2e_start "${E2E_DIR}" true

# 1. A calculation fault on a loaded file whose line name was then typed.
start
e2e_load ZERO.DAT
e2e_wait_for 'D A T A   R E V I E W'
e2e_keys Space
e2e_wait_for 'M A I N  M E N U'
e2e_type 4
e2e_keys Enter
e2e_wait_for 'Do You Wish To Use \(1\) English or \(2\) Metric Units\?'
e2e_keys Enter
e2e_wait_for 'What is the Line Name\?'
e2e_type "ZERO OHM TYPED"
e2e_keys Enter
to_menu
e2e_type 5
e2e_keys Enter
e2e_wait_for 'SAVE this data to a DISK FILE\? \(Y/N\)\? Y'
e2e_type n
e2e_keys Enter
e2e_wait_for 'SAVE output to a DISK FILE\? \(Y/N\)\? Y'
e2e_type n
e2e_keys Enter
e2e_enter_until 'PROGRAM TERMINATES'
e2e_wait_for '^ERROR IN LINE 5217 +ERROR CODE 11'
e2e_expect_row 6 '^Your data were saved in RECOVER\.DAT'
head -1 "${E2E_DIR}/RECOVER.DAT" | grep -q '^ZERO OHM TYPED' || e2e_fail "RECOVER.DAT lacks the typed name"
cmp -s <(tail -n +2 "${E2E_DIR}/RECOVER.DAT") <(tail -n +2 "${E2E_DIR}/ZERO.DAT") ||
  e2e_fail "RECOVER.DAT holds other values than the data set"

# Choice 2 loads it back.
e2e_wait_for '^\$ *$'
start
e2e_load RECOVER.DAT
e2e_wait_for 'D A T A   R E V I E W'
e2e_expect_row 2 '^LINE NAME IS ZERO OHM TYPED'
e2e_keys Space
e2e_wait_for 'M A I N  M E N U'
e2e_type 6
e2e_keys Enter
e2e_wait_for '^\$ *$'
rm "${E2E_DIR}/RECOVER.DAT"

# 2. A damaged file loaded over typed data: the recovery file holds the
# typed data, not the half-read file.
start
e2e_type 1
e2e_keys Enter
e2e_wait_for 'Do You Wish To Use \(1\) English or \(2\) Metric Units\?'
e2e_keys Enter
e2e_wait_for 'What is the Line Name\?'
e2e_type "TYPED BEFORE THE LOAD"
e2e_keys Enter
to_menu
e2e_load CUT.DAT
e2e_wait_for 'PROGRAM TERMINATES'
e2e_expect_row 6 '^Your data were saved in RECOVER\.DAT'
head -1 "${E2E_DIR}/RECOVER.DAT" | grep -q '^TYPED BEFORE THE LOAD' ||
  e2e_fail "RECOVER.DAT lacks the typed data"
e2e_wait_for '^\$ *$'
rm "${E2E_DIR}/RECOVER.DAT"

# 3. The window closed (SIGHUP) in entry screen 2 after typing.
start
e2e_type 1
e2e_keys Enter
e2e_wait_for 'Do You Wish To Use \(1\) English or \(2\) Metric Units\?'
e2e_keys Enter
e2e_wait_for 'What is the Line Name\?'
e2e_type "HUNG UP LINE"
e2e_keys Enter
e2e_enter_until 'D A T A   E N T R Y / E D I T  # 2'
tmux -L "${E2E_SOCKET}" kill-server
n=0
until [ -f "${E2E_DIR}/RECOVER.DAT" ]; do
  sleep 0.1
  n=$((n + 1))
  [ "${n}" -lt 50 ] || e2e_fail "no RECOVER.DAT after SIGHUP"
done
sleep 0.2
head -1 "${E2E_DIR}/RECOVER.DAT" | grep -q '^HUNG UP LINE' || e2e_fail "RECOVER.DAT lacks the typed name"
e2e_finish
