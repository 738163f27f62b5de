#!/usr/bin/env bash
# taven-study reads only line data files: a CSV of measured towers, a README
# and a binary file are each refused as no line data file (one failed row,
# the others computed, exit 1); and a line whose name holds commas, written
# by footing --write, reads back as the same line with the same figures.
. "$(dirname "$0")/../../support/shell_test.sh" "$@"
cd "${work}" || exit 1

record_two="not a line data file: record 2 should hold the unit system (1 or 2), the number of \
phases (0 to 12) and the number of shield wires (0 to 2), not"

# Files that are no line data files, named as line data files in a folder
# and given by their own names.
mkdir lines
cp "${fixtures}/BASE.DAT" lines/A.DAT
cp "${examples}/measured_footings.csv" lines/B.DAT
printf '# A README\r\n\r\nSee docs/line-data-file.md, record by record.\r\n' >lines/C.DAT
printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10' >lines/D.DAT
cp lines/B.DAT measured.csv
cp lines/C.DAT README.md
cp lines/D.DAT plot.png
for inputs in "lines" "lines/A.DAT measured.csv README.md plot.png"; do
  # shellcheck disable=SC2086  # the inputs are split into their words
  "${study}" run ${inputs} --format csv >rows.csv 2>err.txt
  status=$?
  [ "${status}" -eq 1 ] || fail "${inputs}: three files that are no line data files exited ${status}"
  [ "$(grep -c '^lines/A.DAT,TAVEN 1.7 Base Case,ok,3.217,' rows.csv)" -eq 1 ] ||
    fail "${inputs}: the line data file was not computed: $(cat rows.csv)"
  read -r b c d <<<"${inputs/#lines\/A.DAT /}"
  [ "${inputs}" = lines ] && { b=lines/B.DAT; c=lines/C.DAT; d=lines/D.DAT; }
  grep -qxF "taven-study: ${b}: ${record_two} \"structure\", \"footing_ohm\", \"T001\"" err.txt ||
    fail "measured footings: $(cat err.txt)"
  grep -qxF "taven-study: ${c}: ${record_two} \"\", \"See\", \"docs/line-data-file.md\"" err.txt ||
    fail "README: $(cat err.txt)"
  grep -qxF "taven-study: ${d}: not a line data file: a Ctrl-Z byte (26) ends its data before record 2, as in a binary file" err.txt ||
    fail "binary file: $(cat err.txt)"
  [ "$(grep -c "^\(${b}\|${c}\|${d}\),.*,failed," rows.csv)" -eq 3 ] ||
    fail "${inputs}: each refused file is not one failed row: $(cat rows.csv)"
done

# Every command refuses such a file before any calculation, with exit 2 or 1
# and the same words.
for command in "run measured.csv" "sweep measured.csv --vary footing_scale=1:2:1" \
  "sensitivity measured.csv" "target measured.csv --vary footing_scale=1:2 --at-most 1" \
  "footing measured.csv --measured measured.csv --column footing_ohm"; do
  # shellcheck disable=SC2086  # each command line is split into its words
  if "${study}" ${command} >out.txt 2>err.txt; then fail "'${command}' exited 0"; fi
  grep -qF "measured.csv: ${record_two}" err.txt || fail "'${command}': $(cat err.txt)"
done

# A name with commas, quoted by another tool: footing --write writes it
# quoted, and the written file computes what the original does.
sed '1s/.*/"Line 4, circuit 2"\r/' "${fixtures}/BASE.DAT" >QUOTED.DAT
"${study}" footing QUOTED.DAT --measured "${examples}/measured_footings.csv" --column footing_ohm --write NEW.DAT \
  >/dev/null 2>err.txt || fail "footing --write: $(cat err.txt)"
[ "$(head -1 NEW.DAT)" = $'"Line 4, circuit 2"\r' ] || fail "the name was written as $(head -1 NEW.DAT)"
"${study}" footing NEW.DAT --measured "${examples}/measured_footings.csv" --column footing_ohm --write AGAIN.DAT \
  >/dev/null 2>&1 || fail "the written file does not read back"
cmp -s NEW.DAT AGAIN.DAT || fail "writing the written file again gives other bytes"
"${study}" run NEW.DAT --format csv >new.csv 2>&1 || fail "the written file does not compute"
grep -q ',Line 4\, circuit 2,\|,"Line 4, circuit 2",' new.csv || fail "the name read back as: $(cat new.csv)"
finish "line data files"
