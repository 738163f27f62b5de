#!/usr/bin/env bash
# A printer that never answers does not hang the program: with LPT1.PRN a
# FIFO that nothing reads, F12 and Ctrl-P give the beep and the answer goes
# on, the summary to the printer gives "PRINTER ERROR !!!" and Ctrl-C still
# ends the program; while something reads the FIFO, the copy reaches it.
# SIGPIPE is ignored, so a reader that goes away fails a line, not the program.
build_dir="$(cd "${1:?build directory}" && pwd)"
. "$(dirname "$0")/tmux_lib.sh"

E2E_DIR="$(mktemp -d)"
mkfifo "${E2E_DIR}/LPT1.PRN"
e2e_start "${E2E_DIR}" "${build_dir}/taven"
e2e_wait_for 'On Which Drive Will Your Data Be On\?'
pid="$(pgrep -x taven -P "$(tmux -L "${E2E_SOCKET}" display-message -p '#{pane_pid}')")" ||
  e2e_fail "no taven process"
ignored="$(sed -n 's/^SigIgn:[[:space:]]*//p' "/proc/${pid}/status")"
(((0x${ignored} >> 12) & 1)) || e2e_fail "SIGPIPE is not ignored (SigIgn ${ignored})"

e2e_keys F12
e2e_type z
e2e_keys C-p
e2e_type y
e2e_wait_for '^    Enter A, B, C, or D\? zy$'
e2e_keys BSpace BSpace Enter
e2e_wait_for '^       Enter 1, 2, 3, 4, 5 or 6 :\? 1$'

# The summary to the printer.
e2e_type 3
e2e_keys Enter
e2e_wait_for 'Screen or on \(2\) Printer\? 1$'
e2e_type 2
e2e_keys Enter
e2e_wait_for 'Make sure the printer is ready and press any key to continue'
e2e_keys Space
e2e_wait_for '^PRINTER ERROR !!!$'
e2e_keys Space
e2e_wait_for 'Screen or on \(2\) Printer\? 1$'

# A reader takes the copy: the FIFO held open here (read and write, which
# does not wait) before the key, then the screen's 25 rows of 82 bytes read.
exec 3<>"${E2E_DIR}/LPT1.PRN"
e2e_keys F12
timeout 10 dd bs=2050 count=1 iflag=fullblock <&3 >"${E2E_DIR}/printed" 2>/dev/null ||
  e2e_fail "the copy did not reach the reader"
exec 3<&-
grep -q 'Screen or on (2) Printer? 1' "${E2E_DIR}/printed" || e2e_fail "the copy is not the screen"

e2e_keys C-c
e2e_wait_for '\$ ?$'
e2e_finish
