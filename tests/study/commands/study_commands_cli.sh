#!/usr/bin/env bash
# taven-study from the command line: figures, formats, errors and exit
# statuses, sweeps and the plot.
. "$(dirname "$0")/../../support/shell_test.sh" "$@"
cd "${work}" || exit 1

# The base case with sags 6.3 m and 4.05 m, as taven writes it, with line
# name $1 and first footing value $2.
base_case() {
  sed -e "1s/^.*\r\$/$1\r/" -e "14s/^.*\r\$/ $2 \r/" "${fixtures}/BASE.DAT"
}
base_case "TAVEN 1.7 Base Case" 100 >BASE.DAT
base_case "Zero footing" 0 >ZERO.DAT
head -c 60 BASE.DAT >CUT.DAT
printf '\x00\x01\xff binary\r\n\x02' >BINARY.DAT

# One line: the figures of the final results.
out="$("${study}" run BASE.DAT)" || fail "run BASE.DAT exited $?"
echo "${out}" | grep -Eq '^BASE\.DAT +TAVEN 1\.7 Base Case +3\.217 +5\.170 +0\.650 +1\.040 +3\.867 +6\.210' ||
  fail "unexpected table: ${out}"
csv="$("${study}" run --format csv BASE.DAT)"
echo "${csv}" | grep -qx 'BASE.DAT,TAVEN 1.7 Base Case,ok,3.217,5.170,0.650,1.040,3.867,6.210,no,,' ||
  fail "unexpected csv: ${csv}"
json="$("${study}" run --format json --build 1.6 BASE.DAT)"
echo "${json}" | grep -q '"backflash_km": 2.326, "backflash_mi": 3.740, "shielding_km": 0.590' ||
  fail "unexpected json: ${json}"

# Good, damaged, faulty and missing files together: the good ones are
# computed, the bad ones reported, the exit status is 1.
"${study}" run --format csv BASE.DAT CUT.DAT ZERO.DAT MISSING.DAT BINARY.DAT >mixed.csv 2>mixed.err
status=$?
[ "${status}" -eq 1 ] || fail "exit status ${status} for a mixed run, expected 1"
grep -q '^BASE.DAT,TAVEN 1.7 Base Case,ok,3.217' mixed.csv || fail "the good file was not computed"
grep -q 'CUT.DAT: ERROR IN LINE [0-9]*  ERROR CODE 62' mixed.err || fail "cut-off file not reported"
grep -q 'ZERO.DAT: ERROR IN LINE 5[0-9]*  ERROR CODE 11' mixed.err || fail "0 ohm not reported"
grep -q 'MISSING.DAT: no such file' mixed.err || fail "missing file not reported"
grep -q '^BINARY.DAT,.*,failed' mixed.csv || fail "binary file not reported"
grep -q '\[' mixed.err && fail "progress bar shown although standard error is not a terminal"

# Usage errors and an unwritable results directory: status 2, no work done.
"${study}" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no subcommand should be a usage error"
"${study}" run --format xml BASE.DAT >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown format should be a usage error"
"${study}" sweep BASE.DAT --vary nosuchfield=1:2:1 >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown sweep field should be a usage error"
touch plainfile
"${study}" run --results plainfile/out BASE.DAT >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unwritable results directory should be refused"
"${study}" --help | grep -q 'taven-study sweep' || fail "--help shows no examples"
# The version as taven's: name and version, copyright, licence.
[ "$("${study}" --version)" = "taven-study 1.7
Copyright (C) 2026 The taven developers
License MIT: the MIT License <https://opensource.org/licenses/MIT>.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law." ] || fail "--version: $("${study}" --version)"

# Results files.
"${study}" run --results res BASE.DAT >/dev/null || fail "run --results"
grep -q 'THE BACKFLASHOVER RATE =   3.217  FLASHOVERS/100 KM-YEARS' res/BASE.res ||
  fail "results file without the final results"

# A sweep of the footing resistance: the backflashover rate rises with it.
"${study}" sweep BASE.DAT --vary footing_scale=0.5:2:0.25 --format csv --plot footing.svg \
  >sweep.csv || fail "sweep exited $?"
[ "$(tail -n +2 sweep.csv | wc -l)" -eq 7 ] || fail "the sweep should give 7 rows"
tail -n +2 sweep.csv | awk -F, 'NR > 1 && $5 <= last { bad = 1 } { last = $5 } END { exit bad }' ||
  fail "backflashover rate does not rise with the footing resistance: $(cat sweep.csv)"
grep -q '^1,BASE.DAT,TAVEN 1.7 Base Case,ok,3.217' sweep.csv || fail "scale 1 differs from the run"
grep -q '<svg' footing.svg && grep -q 'Footing resistance scale factor' footing.svg &&
  grep -q 'Backflashover' footing.svg || fail "the plot lacks axes or legend"
finish
