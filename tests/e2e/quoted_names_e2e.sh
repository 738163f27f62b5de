#!/usr/bin/env bash
# Every line data file taven writes reads back as the same line, in a real
# terminal: a file whose name holds commas (quoted, as another tool writes
# it) is loaded, saved through the data storage dialog, loaded back and run
# with the figures of the original; and a results file given the name of the
# data file just saved says so, so that Ctrl-C then rescues the line.
build_dir="$(cd "${1:?build directory}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
golden="${here}/../golden/calculation/base_case_taven_results.txt"
. "${here}/tmux_lib.sh"

E2E_DIR="$(mktemp -d)"
sed '1s/.*/"Smith, Jones, Brown"\r/' "${here}/../fixtures/BASE.DAT" >"${E2E_DIR}/QUOTED.DAT"

# load NAME: the file loaded, its data review shown.
load() {
  e2e_load "$1"
  e2e_wait_for 'D A T A   R E V I E W'
  e2e_wait_for '^Press any key to continue'
}

# answer_name NAME: the name prompt of the data storage dialog.
answer_name() {
  e2e_wait_for '^Enter the DISK FILE NAME <filenm\.ext>\?'
  e2e_type "$1"
  e2e_keys Enter
}

# run_to_menu: the BETA guess accepted, every stage's key, back at the menu.
run_to_menu() {
  e2e_wait_for '^Value of BETA \(Enter 0 for our guess\)\?'
  e2e_enter_until 'M A I N  M E N U'
}

e2e_start "${E2E_DIR}" "${build_dir}/taven"
e2e_wait_for 'On Which Drive Will Your Data Be On\?'
e2e_keys Enter
e2e_wait_for 'M A I N  M E N U'

# 1. Loaded, saved as SAVED.DAT with a results file, loaded back, run again.
load QUOTED.DAT
e2e_expect_row 2 '^LINE NAME IS Smith, Jones, Brown *$'
e2e_keys Space
e2e_wait_for 'M A I N  M E N U'
e2e_type 5
e2e_keys Enter
e2e_wait_for 'SAVE this data to a DISK FILE\? \(Y/N\)\? Y'
e2e_keys Enter
answer_name SAVED.DAT
e2e_wait_for '^Press any key to continue\.'
e2e_keys Space
e2e_wait_for 'SAVE output to a DISK FILE\? \(Y/N\)\? Y'
e2e_keys Enter
answer_name FIRST.TXT
run_to_menu
[ "$(head -1 "${E2E_DIR}/SAVED.DAT")" = $'"Smith, Jones, Brown"\r' ] ||
  e2e_fail "the name was saved as: $(head -1 "${E2E_DIR}/SAVED.DAT")"
cmp -s "${E2E_DIR}/QUOTED.DAT" "${E2E_DIR}/SAVED.DAT" || e2e_fail "the saved file is not the loaded one"

load SAVED.DAT
e2e_expect_row 2 '^LINE NAME IS Smith, Jones, Brown *$'
e2e_expect_row 3 '^#CONDS= 3 +#SW= 2'
e2e_keys Space
e2e_wait_for 'M A I N  M E N U'
e2e_type 5
e2e_keys Enter
e2e_wait_for 'SAVE this data to a DISK FILE\? \(Y/N\)\? Y'
e2e_type n
e2e_keys Enter
e2e_wait_for 'SAVE output to a DISK FILE\? \(Y/N\)\? Y'
e2e_keys Enter
answer_name SECOND.TXT
run_to_menu
for results in FIRST.TXT SECOND.TXT; do
  cmp -s "${golden}" "${E2E_DIR}/${results}" || e2e_fail "${results} differs from the base case's"
done

# 2. The line saved as X.DAT and the results file named x.dat: the dialog
# says the data are in no file now, and Ctrl-C rescues the line, its quoted
# name included.
e2e_type 5
e2e_keys Enter
e2e_wait_for 'SAVE this data to a DISK FILE\? \(Y/N\)\? Y'
e2e_keys Enter
answer_name X.DAT
e2e_wait_for '^Press any key to continue\.'
e2e_keys Space
e2e_wait_for 'SAVE output to a DISK FILE\? \(Y/N\)\? Y'
e2e_keys Enter
answer_name x.dat
e2e_wait_for '^DATA NOT SAVED: the results file replaced the line data file just written'
e2e_wait_for '^Press any key to continue'
e2e_keys Space
e2e_wait_for '^Value of BETA \(Enter 0 for our guess\)\?'
e2e_keys C-c
# The recovery line on row 25, the shell prompt after it.
e2e_wait_for '^Your data were saved in RECOVER\.DAT\$ ?$'
cmp -s "${E2E_DIR}/QUOTED.DAT" "${E2E_DIR}/RECOVER.DAT" ||
  e2e_fail "the rescue does not hold the line: $(head -1 "${E2E_DIR}/RECOVER.DAT")"
grep -q 'S H I E L D I N G' "${E2E_DIR}/X.DAT" || e2e_fail "X.DAT is not the results file"
e2e_finish
