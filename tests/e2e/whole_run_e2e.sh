#!/usr/bin/env bash
# A whole run in a real terminal: load a line data file (the base case with
# sags 6.3 m and 4.05 m), menu choice 5 saving the data and the output, the
# BETA guess accepted, the three stages, back at the menu. The saved line
# data file equals the loaded one, and the results file equals the golden
# results file of that line.
build_dir="$(cd "${1:?build directory}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
golden="${here}/../golden/calculation/base_case_taven_results.txt"
. "${here}/tmux_lib.sh"

[ -f "${golden}" ] || e2e_fail "golden results file missing: ${golden}"

E2E_DIR="$(mktemp -d)"
# The base case with sags 6.3 m and 4.05 m, as taven writes it.
cp "${here}/../fixtures/BASE.DAT" "${E2E_DIR}/BASE.DAT"

e2e_start "${E2E_DIR}" "${build_dir}/taven"
e2e_wait_for 'On Which Drive Will Your Data Be On\?'
e2e_keys Enter
e2e_wait_for 'M A I N  M E N U'

# Menu 2: the load dialog and the data review.
e2e_type 2
e2e_keys Enter
e2e_wait_for '^Press any key to continue\.'
e2e_keys Space
e2e_wait_for 'press RETURN\.\(! for dir\)\?'
e2e_type base.dat
e2e_keys Enter
e2e_wait_for 'D A T A   R E V I E W'
e2e_wait_for '^Press any key to continue'
e2e_expect_row 2 '^LINE NAME IS TAVEN 1\.7 Base Case'
e2e_expect_row 12 '^COND DIA 30        COND SAG 6\.300000190734863 # SUBCOND 4    BUND SP 457'
e2e_keys Space
e2e_wait_for 'M A I N  M E N U'

# Menu 5: save the data, then the output.
e2e_type 5
e2e_keys Enter
e2e_wait_for '^Do you want to SAVE this data to a DISK FILE\? \(Y/N\)\? Y'
e2e_keys Enter
e2e_wait_for '^Enter the DISK FILE NAME <filenm\.ext>\?'
e2e_type LINE2.DAT
e2e_keys Enter
e2e_wait_for 'W R I T E   T O   D I S K   F I L E'
e2e_wait_for '^Press any key to continue\.'
e2e_keys Space
e2e_wait_for '^Saving data to file A:LINE2\.DAT'
e2e_wait_for '^Do you want to SAVE output to a DISK FILE\? \(Y/N\)\? Y'
e2e_keys Enter
e2e_wait_for '^Enter the DISK FILE NAME <filenm\.ext>\?'
e2e_type RESULTS.TXT
e2e_keys Enter

# The shielding stage with the BETA guess accepted.
e2e_wait_for 'S H I E L D I N G   C A L C U L A T I O N'
e2e_wait_for '^Value of BETA \(Enter 0 for our guess\)\?'
e2e_keys Enter
e2e_wait_for '^Accept \(Y/N\)\? Y'
e2e_keys Enter
e2e_wait_for '^Press Any Key to Continue\.'
e2e_keys Space

# The backflash stage, after the last footing value.
e2e_wait_for '^Footing RESISTANCE += +10\.00 +Ohms\.'
e2e_wait_for '^Press Any Key to Continue\.'
e2e_keys Space

# The final results, then the menu.
e2e_wait_for 'F I N A L   R E S U L T S'
e2e_wait_for '^HIT ANY KEY FOR MAIN MENU'
e2e_keys Space
e2e_wait_for 'M A I N  M E N U'

cmp -s "${E2E_DIR}/BASE.DAT" "${E2E_DIR}/LINE2.DAT" ||
  e2e_fail "the saved line data file differs from the loaded one"
[ -f "${E2E_DIR}/RESULTS.TXT" ] || e2e_fail "no results file"
cmp -s "${golden}" "${E2E_DIR}/RESULTS.TXT" || {
  diff <(tr -d '\r' <"${golden}") <(tr -d '\r' <"${E2E_DIR}/RESULTS.TXT") | head -20 >&2
  e2e_fail "the results file differs from ${golden}"
}

e2e_type 6
e2e_keys Enter
e2e_wait_for '^\$ ?$'
e2e_finish
