#!/usr/bin/env bash
# Failed saves in a real terminal: at the line data save and at the
# results-file name, a drive letter in the name, a folder of the name, a full
# disk and a folder that refuses new files each give the message and the name
# question again; Esc there answers no, and the dialog goes on with the second
# question on its own screen; a later good name saves the same bytes as a
# save that never failed, and the run goes on with its results file.
build_dir="$(cd "${1:?build directory}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
preload="${build_dir}/libtaven_file_failure_preload.so"
. "${here}/tmux_lib.sh"

[ -f "${preload}" ] || e2e_fail "missing ${preload}"
E2E_DIR="$(mktemp -d)"
cp "${here}/../fuzz/corpus/base_case.dat" "${E2E_DIR}/BASE.DAT"
mkdir "${E2E_DIR}/FOLDER"

# start_taven CONDITION: the program at the shell prompt, under the failure
# library (disk-full, read-only or none), with BASE.DAT loaded and menu
# choice 5 taken.
start_taven() {
  e2e_type "clear; env TAVEN_TEST_FAIL=$1 LD_PRELOAD=${preload} \
ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 ${build_dir}/taven"
  e2e_keys Enter
  e2e_wait_for 'On Which Drive Will Your Data Be On\?'
  e2e_keys Enter
  e2e_wait_for 'M A I N  M E N U'
  e2e_type 2
  e2e_keys Enter
  e2e_wait_for '^Press any key to continue\.'
  e2e_keys Space
  e2e_wait_for 'press RETURN\.\(! for dir\)\?'
  e2e_type BASE.DAT
  e2e_keys Enter
  e2e_wait_for 'D A T A   R E V I E W'
  e2e_keys Space
  e2e_wait_for 'M A I N  M E N U'
  e2e_type 5
  e2e_keys Enter
  e2e_wait_for '^Do you want to SAVE this data to a DISK FILE\? \(Y/N\)\? Y'
}

# save_fails NAME MESSAGE: the name typed at the save, the message shown, a
# key, and the name question back on the message row.
save_fails() {
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for 'W R I T E   T O   D I S K   F I L E'
  e2e_keys Space
  e2e_wait_for "^DATA NOT SAVED: $2"
  e2e_expect_row 9 '^Press any key to continue'
  e2e_keys Space
  e2e_wait_for '^Enter the DISK FILE NAME <filenm\.ext>\? *$'
  e2e_expect_row 7 '^Enter the DISK FILE NAME <filenm\.ext>\? *$'
  e2e_expect_row 9 '^ *$'
}

# results_fail NAME MESSAGE: the same at the results-file name (row 7).
results_fail() {
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for "^RESULTS FILE NOT CREATED: $2"
  e2e_expect_row 11 '^Press any key to continue'
  e2e_keys Space
  e2e_wait_for '^Enter the DISK FILE NAME <filenm\.ext>\? *$'
  e2e_expect_row 7 '^Enter the DISK FILE NAME <filenm\.ext>\? *$'
  e2e_expect_row 9 '^ *$'
}

e2e_start "${E2E_DIR}" true

# esc_answers_no: Esc at the name asked again: no save, the data storage
# screen with the second question; no to it, and the run goes on.
esc_answers_no() {
  e2e_keys Escape
  e2e_wait_for '^Do you want to SAVE output to a DISK FILE\? \(Y/N\)\? Y'
  e2e_expect_row 1 ' D A T A   S T O R A G E '
  e2e_expect_row 6 '^Do you want to SAVE output to a DISK FILE\? \(Y/N\)\? Y'
  e2e_type n
  e2e_keys Enter
  e2e_wait_for 'S H I E L D I N G   C A L C U L A T I O N'
  e2e_keys C-c
  e2e_wait_for '\$ *$'
}

# A full disk: the save fails at its first write.
start_taven disk-full
e2e_keys Enter
e2e_wait_for '^Enter the DISK FILE NAME <filenm\.ext>\?'
save_fails GOOD.DAT 'DISK FULL \(ERROR CODE 61\)'
[ -e "${E2E_DIR}/GOOD.DAT" ] && e2e_fail "a failed save left GOOD.DAT"
esc_answers_no

# A folder that refuses new files.
start_taven read-only
e2e_keys Enter
e2e_wait_for '^Enter the DISK FILE NAME <filenm\.ext>\?'
save_fails GOOD.DAT 'PERMISSION DENIED \(ERROR CODE 70\)'
esc_answers_no
[ -e "${E2E_DIR}/GOOD.DAT" ] && e2e_fail "a failed save left GOOD.DAT"

# Names that cannot be used, then good ones.
start_taven none
e2e_keys Enter
e2e_wait_for '^Enter the DISK FILE NAME <filenm\.ext>\?'
save_fails 'B:X.DAT' 'BAD FILE NAME \(ERROR CODE 64\)'
save_fails FOLDER 'PERMISSION DENIED \(ERROR CODE 70\)'
e2e_type GOOD.DAT
e2e_keys Enter
e2e_wait_for 'W R I T E   T O   D I S K   F I L E'
e2e_keys Space
e2e_wait_for '^Do you want to SAVE output to a DISK FILE\? \(Y/N\)\? Y'
cmp -s "${E2E_DIR}/GOOD.DAT" "${E2E_DIR}/BASE.DAT" || e2e_fail "GOOD.DAT differs from BASE.DAT"
e2e_keys Enter
e2e_wait_for '^Enter the DISK FILE NAME <filenm\.ext>\?'
results_fail 'B:R.TXT' 'BAD FILE NAME \(ERROR CODE 64\)'
results_fail FOLDER 'PERMISSION DENIED \(ERROR CODE 70\)'
e2e_type R.TXT
e2e_keys Enter
e2e_wait_for 'S H I E L D I N G   C A L C U L A T I O N'
[ -f "${E2E_DIR}/R.TXT" ] || e2e_fail "no results file R.TXT"
e2e_finish
