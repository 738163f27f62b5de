#!/usr/bin/env bash
# Data entry in a real terminal: menu choice 1, Enter on every field of the
# five entry screens and the conductor location display, back at the main
# menu, then QUIT.
build_dir="$(cd "${1:?build directory}" && pwd)"
. "$(dirname "$0")/tmux_lib.sh"

# press_enter N: N presses of Enter.
press_enter() {
  local i
  for ((i = 0; i < $1; i++)); do e2e_keys Enter; done
}

E2E_DIR="$(mktemp -d)"
e2e_start "${E2E_DIR}" "${build_dir}/taven"
e2e_wait_for 'On Which Drive Will Your Data Be On\?'
e2e_keys Enter
e2e_wait_for 'M A I N  M E N U'
e2e_type 1
e2e_keys Enter

# Screen 1: units, name, phases, shield wires, thunder days, two shield wires.
e2e_wait_for 'E N T R Y / E D I T  # 1'
e2e_wait_for '^Do You Wish To Use \(1\) English or \(2\) Metric Units\? 2'
e2e_keys Enter
e2e_wait_for '^What is the Line Name\? TAVEN 1\.7 Base Case'
press_enter 4
e2e_wait_for '^For Each SHIELDWIRE, ENTER: \(All Distances in Meters\)'
press_enter 4

# Screen 2: three phases of six fields.
e2e_wait_for 'E N T R Y / E D I T  # 2'
e2e_expect_row 2 '^For each PHASE, ENTER: \(All Distances in Meters\)'
press_enter 18

# The conductor location display.
e2e_wait_for 'C O N D U C T O R  L O C A T I O N S'
e2e_wait_for 'Hit Any Key to Continue\.'
e2e_expect_row 10 '^ {35}S1  - S2  m'
e2e_expect_row 11 '^ {34}1    2    3'
e2e_keys Enter

# Screen 3: the count and two pairs.
e2e_wait_for 'E N T R Y / E D I T  # 3'
e2e_wait_for '^How many conductors should be checked\? 2'
press_enter 5

# Screen 4: bundle, three diameters, span and the two sags.
e2e_wait_for 'E N T R Y / E D I T  # 4'
e2e_wait_for '^ENTER: Number of SUBCONDUCTORS in each Bundled Conductor \(1-4\)\? 4'
press_enter 7

# Screen 5: waist tower, five dimensions, ten footing values.
e2e_wait_for 'E N T R Y / E D I T  # 5'
e2e_wait_for '^Tower Type \(1=Conical,2=H-Frame,3=Cylindrical,4=Waist\):\? 4'
press_enter 6
e2e_wait_for '^    100 %  > {22}\? 10'
press_enter 10

e2e_wait_for 'M A I N  M E N U'
e2e_expect_row 1 '^-{31} M A I N  M E N U -{31}$'
e2e_wait_for '^       Enter 1, 2, 3, 4, 5 or 6 :\? 1'

# Choice 4 shows the estimated sags as the current values.
e2e_type 4
e2e_keys Enter
e2e_wait_for 'E N T R Y / E D I T  # 1'
press_enter 27
e2e_wait_for 'Hit Any Key to Continue\.'
e2e_keys Enter
e2e_wait_for 'E N T R Y / E D I T  # 3'
press_enter 5
e2e_wait_for 'E N T R Y / E D I T  # 4'
press_enter 5
e2e_wait_for '^        Conductor Midspan SAG \(Enter 0 for our guess\)\? 6\.3'
e2e_keys Enter
e2e_wait_for '^        Overhead Groundwire Midspan SAG \(Enter 0 for our guess\)\? 4\.05'
e2e_keys Enter
e2e_wait_for 'E N T R Y / E D I T  # 5'
press_enter 16
e2e_wait_for 'M A I N  M E N U'

e2e_type 6
e2e_keys Enter
e2e_wait_for '^\$ ?$'
e2e_finish
