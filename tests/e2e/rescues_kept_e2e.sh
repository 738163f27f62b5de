#!/usr/bin/env bash
# Rescues are kept and stay in the folder: with RECOVER.DAT a symbolic link
# to a file outside the folder, a termination (SIGTERM) saves in
# RECOVER1.DAT and leaves the link and its target as they were; a second
# termination (Ctrl-C) with other typed data keeps the first rescue and
# takes RECOVER2.DAT; each line names its file.
build_dir="$(cd "${1:?build directory}" && pwd)"
. "$(dirname "$0")/tmux_lib.sh"

E2E_DIR="$(mktemp -d)"
mkdir "${E2E_DIR}/data" "${E2E_DIR}/outside"
printf 'not line data\n' >"${E2E_DIR}/outside/victim"
ln -s "${E2E_DIR}/outside/victim" "${E2E_DIR}/data/RECOVER.DAT"
ln -s /nowhere/at/all "${E2E_DIR}/data/RECOVER9.DAT"

# type_and_end NAME WAY: a new line name typed, then the program ended.
type_and_end() {
  e2e_type "clear; ${build_dir}/taven"
  e2e_keys Enter
  e2e_wait_for 'On Which Drive Will Your Data Be On\?'
  e2e_keys Enter
  e2e_wait_for '^       Enter 1, 2, 3, 4, 5 or 6 :\? 1$'
  e2e_type 1
  e2e_keys Enter
  e2e_wait_for '^Do You Wish To Use \(1\) English or \(2\) Metric Units\? 2$'
  e2e_keys Enter
  e2e_wait_for '^What is the Line Name\? TAVEN 1\.7 Base Case$'
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for '^     How Many Phases\? 3$'
  case "$2" in
    C-c) e2e_keys C-c ;;
    *) pkill "-$2" -x taven -P "$(tmux -L "${E2E_SOCKET}" display-message -p '#{pane_pid}')" ||
      e2e_fail "no taven to signal" ;;
  esac
}

e2e_start "${E2E_DIR}/data" true
type_and_end "FIRST RESCUE" TERM
e2e_wait_for '^Your data were saved in RECOVER1\.DAT\$ ?$'
[ "$(readlink "${E2E_DIR}/data/RECOVER.DAT")" = "${E2E_DIR}/outside/victim" ] ||
  e2e_fail "the link RECOVER.DAT was changed"
[ "$(cat "${E2E_DIR}/outside/victim")" = "not line data" ] || e2e_fail "the link's target was written"
[ "$(readlink "${E2E_DIR}/data/RECOVER9.DAT")" = /nowhere/at/all ] || e2e_fail "RECOVER9.DAT changed"
head -1 "${E2E_DIR}/data/RECOVER1.DAT" | grep -q '^FIRST RESCUE' || e2e_fail "RECOVER1.DAT lacks the data"

type_and_end "SECOND RESCUE" C-c
e2e_wait_for '^Your data were saved in RECOVER2\.DAT\$ ?$'
head -1 "${E2E_DIR}/data/RECOVER1.DAT" | grep -q '^FIRST RESCUE' || e2e_fail "the first rescue was lost"
head -1 "${E2E_DIR}/data/RECOVER2.DAT" | grep -q '^SECOND RESCUE' || e2e_fail "RECOVER2.DAT lacks the data"
[ "$(cat "${E2E_DIR}/outside/victim")" = "not line data" ] || e2e_fail "the link's target was written"
[ "$(ls "${E2E_DIR}/outside")" = victim ] || e2e_fail "a file appeared outside the folder"
e2e_finish
