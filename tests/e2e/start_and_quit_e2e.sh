#!/usr/bin/env bash
# Both programs in a real terminal: the banner, Enter shows the main menu, 6
# ends the program with the menu still in view, and the terminal works again.
build_dir="$(cd "${1:?build directory}" && pwd)"
. "$(dirname "$0")/tmux_lib.sh"

for program in taven taven16; do
  E2E_DIR="$(mktemp -d)"
  e2e_start "${E2E_DIR}" "${build_dir}/${program}"
  e2e_wait_for 'On Which Drive Will Your Data Be On\?'
  case "${program}" in
    taven) e2e_expect_row 4 '^ {16}\* {17}T A V E N  1\.7 {18}\*$' ;;
    taven16) e2e_expect_row 4 '^ {16}\* {17}T A V E N  1\.6 {18}\*$' ;;
  esac
  e2e_expect_row 20 '^    Enter A, B, C, or D\? A'
  e2e_keys Enter
  e2e_wait_for 'M A I N  M E N U'
  e2e_expect_row 1 '^-{31} M A I N  M E N U -{31}$'
  e2e_expect_row 17 '^       6\. QUIT\.'
  e2e_expect_row 25 '^TAVEN 1\.[67] 1/90   [0-9]{2}-[0-9]{2}-[0-9]{4}  [0-9]{2}:[0-9]{2}:[0-9]{2}      PrtSc key --> PRINTED COPY of Screen$'
  before="$(e2e_screen | sed -n '1,19p')"
  e2e_type 6
  e2e_keys Enter
  # Back at the shell: the prompt comes on the row below the choice.
  e2e_wait_for '^\$ ?$'
  after="$(e2e_screen | sed -n '1,19p')"
  [ "${before}" = "${after}" ] || e2e_fail "the menu is not left in view after QUIT"
  e2e_expect_row 20 '^       Enter 1, 2, 3, 4, 5 or 6 :\? 6'
  e2e_expect_row 25 'PrtSc key --> PRINTED COPY of Screen'
  # The terminal is usable again: echo and line mode are back.
  e2e_type "echo terminal-ok-\$((6*7))"
  e2e_keys Enter
  e2e_wait_for 'terminal-ok-42'
  e2e_cleanup
done
# Without TERM, or with one the system does not know, the program still starts.
for env_setting in "-u TERM" "TERM=no-such-terminal"; do
  E2E_DIR="$(mktemp -d)"
  e2e_start "${E2E_DIR}" "env ${env_setting} ${build_dir}/taven"
  e2e_wait_for 'On Which Drive Will Your Data Be On\?'
  e2e_keys Enter
  e2e_wait_for 'M A I N  M E N U'
  e2e_type 6
  e2e_keys Enter
  e2e_wait_for '^\$ ?$'
  e2e_cleanup
done
e2e_finish
