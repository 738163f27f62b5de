#!/usr/bin/env bash
# taven-study footing from the command line: the ten values of a measured
# set, the line computed from the file --write writes, the fewest towers to
# treat on the example file (that count meets the target, one fewer does
# not, each checked by `run` on a file written for it), bad measurements.
. "$(dirname "$0")/../../support/shell_test.sh" "$@"
cd "${work}" || exit 1

cp "${fixtures}/BASE.DAT" BASE.DAT
cp "${examples}/measured_footings.csv" TOWERS.csv

# The six printed rates of `run` for a file, and its total per 100 km-years.
run_rates() { "${study}" run --format csv "$1" | awk -F, 'NR == 2 { print $4, $5, $6, $7, $8, $9 }'; }
run_total() { "${study}" run --format csv "$1" | awk -F, 'NR == 2 { print $8 }'; }
# The six rates and the ten values of a labelled row of footing's report.
report_rates() { awk -v l="$2" 'index($0, "  " l "  ") == 1 && NF >= 7 && $0 ~ /\.[0-9][0-9][0-9]/ {
  sub("^  " l " +", ""); print $1, $2, $3, $4, $5, $6; exit }' <<<"$1"; }
report_footing() { awk -v l="$2" 'index($0, "  " l "  ") == 1 && $0 !~ /\.[0-9][0-9][0-9]/ {
  sub("^  " l " +", ""); print; exit }' <<<"$1" | tr -s ' '; }
# The footing values of a line data file, k = 1 to 10, as numbers.
file_footing() { tail -n 10 "$1" | tr -d '\r' | awk '{ printf "%s%.9g", (NR > 1 ? " " : ""), $1 }'; }
at_most() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 <= b + 0) }'; }

# --- the rule on the worked example of the help: twelve towers -----------
printf 'tower,footing_ohm\n' >TWELVE.csv
n=0
for v in 8 60 12 30 5 18 40 7 25 10 20 15; do
  n=$((n + 1))
  printf 'W%02d,%s\n' "${n}" "${v}" >>TWELVE.csv
done
out="$("${study}" footing BASE.DAT --measured TWELVE.csv --column footing_ohm --write W.DAT)" ||
  fail "footing exited $?: ${out}"
[ "$(report_footing "${out}" measured)" = "40 30 25 20 18 12 10 8 7 5" ] ||
  fail "the twelve towers give '$(report_footing "${out}" measured)': ${out}"
[ "$(report_footing "${out}" 'in the file')" = "100 90 80 70 60 50 40 30 20 10" ] ||
  fail "the file's own values are not shown: ${out}"
[ "$(file_footing W.DAT)" = "40 30 25 20 18 12 10 8 7 5" ] || fail "W.DAT holds $(file_footing W.DAT)"
[ "$(head -n 13 W.DAT)" = "$(head -n 13 BASE.DAT)" ] || fail "W.DAT changed more than the footing"
[ "$(report_rates "${out}" 'in the file')" = "$(run_rates BASE.DAT)" ] ||
  fail "the file's own rates differ from run"
[ "$(report_rates "${out}" measured)" = "$(run_rates W.DAT)" ] ||
  fail "footing shows '$(report_rates "${out}" measured)', run of W.DAT '$(run_rates W.DAT)'"
echo "${out}" | grep -q '^Line data file W.DAT written with the measured footing.$' ||
  fail "the written file is not reported: ${out}"

# Ten towers give their own values; one tower its value ten times (one
# number a line, no header).
printf '%s\n' 33 12.5 80 41 7.25 19 66 25 50 95 >TEN.txt
out="$("${study}" footing BASE.DAT --measured TEN.txt)" || fail "ten towers: exit $?"
[ "$(report_footing "${out}" measured)" = "95 80 66 50 41 33 25 19 12.5 7.25" ] ||
  fail "ten towers give '$(report_footing "${out}" measured)'"
printf '42.5\r\n' >ONE.txt
out="$("${study}" footing BASE.DAT --measured ONE.txt --write ONE.DAT)" || fail "one tower: exit $?"
[ "$(report_footing "${out}" measured)" = "42.5 42.5 42.5 42.5 42.5 42.5 42.5 42.5 42.5 42.5" ] ||
  fail "one tower gives '$(report_footing "${out}" measured)'"
[ "$(report_rates "${out}" measured)" = "$(run_rates ONE.DAT)" ] || fail "one tower: run differs"

# --- the fewest towers on the example file --------------------------------
out="$("${study}" footing BASE.DAT --measured TOWERS.csv --column footing_ohm --id-column tower \
  --improve-to 10 --at-most 2 --write FEWEST.DAT --plot towers.svg)" || fail "improve exited $?: ${out}"
count="$(echo "${out}" | sed -n 's/^Treating the \([0-9]*\) worst towers meets the target; no fewer does\.$/\1/p')"
[ -n "${count}" ] && [ "${count}" -gt 1 ] || fail "no count of towers: ${out}"
at_most "$(run_total FEWEST.DAT)" 2 || fail "run of the file for ${count} towers prints $(run_total FEWEST.DAT)"
[ "$(report_rates "${out}" "${count} treated")" = "$(run_rates FEWEST.DAT)" ] ||
  fail "footing shows '$(report_rates "${out}" "${count} treated")' for ${count}, run '$(run_rates FEWEST.DAT)'"
# The towers named are the worst ones, by their ids.
worst="$(tail -n +2 TOWERS.csv | sort -t, -k3,3gr -s | head -n "${count}" | cut -d, -f1 | tr '\n' ' ')"
named="$(echo "${out}" | sed -n '/^Towers treated/,/^$/p' | grep -Eo 'T[0-9]+' | tr '\n' ' ')"
[ "${named}" = "${worst}" ] || fail "towers named '${named}', the worst are '${worst}'"
# One tower fewer, treated by hand: the line does not meet the target.
fewer=$((count - 1))
tail -n +2 TOWERS.csv | awk -F, '{ print NR + 1 "," $3 }' | sort -t, -k2,2gr -k1,1n -s |
  head -n "${fewer}" | cut -d, -f1 >fewer.rows
awk -F, -v OFS=, 'NR == FNR { treat[$1] = 1; next } FNR > 1 && treat[FNR] && $3 > 10 { $3 = 10 } 1' \
  fewer.rows TOWERS.csv >FEWER.csv
"${study}" footing BASE.DAT --measured FEWER.csv --column footing_ohm --write FEWER.DAT >/dev/null ||
  fail "footing of ${fewer} towers treated exited $?"
at_most "$(run_total FEWER.DAT)" 2 && fail "${fewer} towers treated meet the target too: $(run_total FEWER.DAT)"
# The table of counts shows the same figures for that count, and ends at the answer.
rows="$("${study}" footing BASE.DAT --measured TOWERS.csv --column footing_ohm --improve-to 10 \
  --at-most 2 --format csv)" || fail "--format csv exited $?"
[ "$(echo "${rows}" | awk -F, -v n="${fewer}" '$1 == n { print $5, $6, $7, $8, $9, $10 }')" = \
  "$(run_rates FEWER.DAT)" ] || fail "the row of ${fewer} towers differs from run"
[ "$(echo "${rows}" | tail -n 1 | cut -d, -f1)" = "${count}" ] || fail "the rows do not end at ${count}"
[ "$(echo "${rows}" | wc -l)" -eq $((count + 2)) ] || fail "not one row per count from 0"
# The same on one thread, as JSON too; the plot is an SVG document with the target.
for jobs in 1 3; do
  again="$("${study}" footing BASE.DAT --measured TOWERS.csv --column footing_ohm --improve-to 10 \
    --at-most 2 --format csv --jobs "${jobs}")"
  [ "${again}" = "${rows}" ] || fail "--jobs ${jobs} gives other rows"
done
"${study}" footing BASE.DAT --measured TOWERS.csv --column footing_ohm --improve-to 10 --at-most 2 \
  --format json >rows.json || fail "--format json exited $?"
python3 - rows.json towers.svg "${count}" <<'PY' || fail "the JSON rows or the plot are not what they should be"
import json, sys, xml.etree.ElementTree as E
rows = json.load(open(sys.argv[1]))
count = int(sys.argv[3])
assert [r["towers_treated"] for r in rows] == list(range(count + 1)), "counts"
assert rows[-1]["total_km"] <= 2 < rows[-2]["total_km"], "target"
svg = E.parse(sys.argv[2]).getroot()
ns = "{http://www.w3.org/2000/svg}"
texts = [t.text for t in svg.iter(ns + "text")]
assert "Target: at most 2" in texts, texts
assert any(l.get("stroke-dasharray") for l in svg.iter(ns + "line")), "no target line"
assert len(list(svg.iter(ns + "circle"))) == count + 1, "one point per count"
PY

# Treating every tower does not reach an unreachable target: said, exit 1.
out="$("${study}" footing BASE.DAT --measured TOWERS.csv --column footing_ohm --improve-to 30 \
  --at-most 1 --rate backflash --units mi 2>err.txt)"
[ $? -eq 1 ] || fail "an unreachable target should exit 1"
echo "${out}" | grep -q '^Treating all [0-9]* towers above 30 ohm does not meet the target\.$' ||
  fail "no plain message: ${out}"
echo "${out}" | grep -Eq '^The best backflashover rate reached is [0-9.]+ per 100 mi-years, with [0-9]+ treated\.$' ||
  fail "no best rate: ${out}"

# --- bad measurements: the row and the column named, exit 2 ---------------
check_refused() { # CSV-TEXT COLUMN EXPECTED-MESSAGE
  printf '%b' "$1" >BAD.csv
  "${study}" footing BASE.DAT --measured BAD.csv --column "$2" >/dev/null 2>bad.err
  local status=$?
  [ "${status}" -eq 2 ] || fail "'$1' exited ${status}, expected 2"
  grep -qxF "taven-study: $3" bad.err || fail "'$1' says '$(cat bad.err)', expected '$3'"
}
check_refused 'tower,ohm\nA,5\nB,\n' ohm 'BAD.csv row 3, column 2 (ohm): the value is empty'
check_refused 'tower,ohm\nA,five\n' ohm "BAD.csv row 2, column 2 (ohm): 'five' is not a number"
check_refused 'tower,ohm\nA,0\n' ohm "BAD.csv row 2, column 2 (ohm): '0' is not a positive resistance"
check_refused 'tower,ohm\nA,-12\n' 2 "BAD.csv row 2, column 2 (ohm): '-12' is not a positive resistance"
check_refused 'tower,ohm\nA,5\nB\n' ohm 'BAD.csv row 3 has no column 2 (ohm)'
check_refused 'tower,ohm\nA,5\n' footing \
  "BAD.csv row 1: the header has no column 'footing' (--column); its columns are 'tower', 'ohm'"
printf 'tower,ohm\nA,5\nB,\nC,x\nD,9\n' >SKIP.csv
out="$("${study}" footing BASE.DAT --measured SKIP.csv --column ohm --skip-bad 2>skip.err)" ||
  fail "--skip-bad exited $?"
grep -qx 'taven-study: SKIP.csv: 2 rows skipped, without a usable value: 3, 4' skip.err ||
  fail "--skip-bad says '$(cat skip.err)'"
echo "${out}" | grep -q '^Measured footing: SKIP.csv, column 2 (ohm), 2 towers (2 rows skipped)$' ||
  fail "the report does not count the skipped rows: ${out}"

# The inputs are never written over; a bad --improve-to is a usage error.
"${study}" footing BASE.DAT --measured TOWERS.csv --column footing_ohm --write ./BASE.DAT 2>/dev/null
[ $? -eq 2 ] || fail "--write over the line data file should be refused"
"${study}" footing BASE.DAT --measured TOWERS.csv --column footing_ohm --write TOWERS.csv 2>/dev/null
[ $? -eq 2 ] || fail "--write over the measured file should be refused"
cmp -s BASE.DAT "${fixtures}/BASE.DAT" && cmp -s TOWERS.csv "${examples}/measured_footings.csv" ||
  fail "an input was changed"
"${study}" footing BASE.DAT --measured TOWERS.csv --column footing_ohm --improve-to 0 --at-most 2 \
  2>/dev/null
[ $? -eq 2 ] || fail "--improve-to 0 should be a usage error"

finish
