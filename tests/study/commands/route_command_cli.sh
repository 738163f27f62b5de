#!/usr/bin/env bash
# taven-study route from the command line: the sample route, each section's
# line data file written by --write computed by `run` to the same figures,
# the plan against treating one section at a time with footing
# --improve-to, the treated files, bad cells (exit 2, naming row and column,
# nothing computed), a section that fails (exit 1, the others computed),
# JSON, plots and outputs that would replace an input.
. "$(dirname "$0")/../../support/shell_test.sh" "$@"
cd "${work}" || exit 1

cp "${examples}"/BASE.DAT "${examples}"/route.csv "${examples}"/measured_footings.csv \
  "${examples}"/towers_ridge.csv "${examples}"/towers_hills.csv .

# A column of a CSV text by its header's name, one value a line (no cell of
# these rows holds a comma).
column() { awk -F, -v name="$2" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == name) c = i; next }
  { print $c }' <<<"$1"; }
# The six rates of a CSV row of run, or of route's row of a section.
run_rates() { "${study}" run --format csv "$1" | awk -F, 'NR == 2 { print $4, $5, $6, $7, $8, $9 }'; }
route_rates() { awk -F, -v s="$2" 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
  $c["section"] == s { print $c["backflash_km"], $c["backflash_mi"], $c["shielding_km"],
    $c["shielding_mi"], $c["total_km"], $c["total_mi"] }' <<<"$1"; }

# --- the sample route: each section's file, as written, computed by run ---
out="$("${study}" route route.csv --format csv --write sections)" || fail "route exited $?: ${out}"
[ "$(column "${out}" kind | sort | uniq -c | tr -s ' ')" = " 1 route
 7 section" ] || fail "not seven sections and the route: ${out}"
for section in $(column "${out}" section); do
  [ -f "sections/${section}.DAT" ] || fail "--write wrote no sections/${section}.DAT"
  [ "$(run_rates "sections/${section}.DAT")" = "$(route_rates "${out}" "${section}")" ] ||
    fail "${section}: run of its file gives '$(run_rates "sections/${section}.DAT")', route '$(route_rates "${out}" "${section}")'"
done
# The route's flashovers a year: the sum of the sections' printed ones.
total="$(column "${out}" flashovers_total | sed 's/\.//' | awk 'NR < 8 { s += $1 } NR == 8 { print (s == $1 + 0) }')"
[ "${total}" = 1 ] || fail "the route's flashovers a year are not the sum of the sections'"
# The table names the route, the sections by share and the thunder-day level
# of a flash density.
table="$("${study}" route route.csv)" || fail "route table exited $?"
echo "${table}" | grep -q '^route.csv: 7 sections, 200.7 km$' || fail "no heading: ${table}"
echo "${table}" | grep -Eq '^Lake +8\.4 +BASE\.DAT +flash_density 1\.691794 +20 +1\.691794 ' ||
  fail "a density of 0.04 x 20^1.25 does not give 20 thunder days: ${table}"
echo "${table}" | grep -Eq '^ +1 +Valley ' || fail "Valley is not first by share: ${table}"

# --- the plan: no more towers than one section at a time ------------------
plan="$("${study}" route route.csv --improve-to 10 --at-most 3 --format csv --write treated)" ||
  fail "the plan exited $?: ${plan}"
towers="$(awk -F, 'END { print $15 }' <<<"${plan}")"
if [ -z "${towers}" ] || [ "${towers}" -le 0 ]; then fail "no towers in the plan: ${plan}"; fi
route_total="$(column "${plan}" total_km | tail -n 1)"
awk -v r="${route_total}" 'BEGIN { exit !(r <= 3) }' || fail "the plan's route total is ${route_total}"
# Each measured section by itself brought to the route's target with footing.
one_at_a_time=0
for section in Valley:measured_footings.csv Ridge:towers_ridge.csv Hills:towers_hills.csv; do
  file="sections/${section%%:*}.DAT"
  count="$("${study}" footing "${file}" --measured "${section#*:}" --column footing_ohm \
    --improve-to 10 --at-most 3 | sed -n 's/^Treating the \([0-9]*\) worst towers meets.*/\1/p;s/^Treating the worst tower meets.*/1/p')"
  [ -n "${count}" ] || fail "footing finds no count for ${section}"
  one_at_a_time=$((one_at_a_time + count))
done
[ "${towers}" -le "${one_at_a_time}" ] ||
  fail "the plan treats ${towers} towers, one section at a time ${one_at_a_time}"
# The treated sections' files, computed by run, give the rows after the plan.
for file in treated/*.DAT; do
  section="$(basename "${file}" .DAT)"
  [ "$(run_rates "${file}")" = "$(route_rates "${plan}" "${section}")" ] ||
    fail "${section} after the plan: run '$(run_rates "${file}")', route '$(route_rates "${plan}" "${section}")'"
done
[ "$(find treated -name '*.DAT' | wc -l)" -ge 1 ] || fail "no treated section written"
# Too low a target: the lowest figure, exit 1, nothing written.
"${study}" route route.csv --improve-to 10 --at-most 0.5 --write none >low.txt 2>low.err &&
  fail "an unreachable target exited 0"
grep -q '^Treating every tower above 10 ohm does not meet the target' low.txt ||
  fail "an unreachable target is not said: $(cat low.txt)"
[ -z "$(ls none)" ] || fail "a plan that does not meet the target wrote files"

# Counts whose calculation fails are no choice, and their failure is told
# once for the section (a footing of 1e-40 ohm overflows the critical current).
printf 'ohm\n250\n120\n80\n' >three.csv
printf 'section,line,length,measured\nA,BASE.DAT,10,three.csv\n' >tiny.csv
"${study}" route tiny.csv --improve-to 1e-40 --at-most 1 >out.txt 2>err.txt && fail "failed counts exited 0"
grep -q '^The calculation failed for 3 counts of towers treated' out.txt || fail "$(cat out.txt)"
[ "$(wc -l <err.txt)" = 1 ] && grep -q '^taven-study: tiny.csv row 2 (A): BASE.DAT: ERROR IN LINE 5217 .*(at 3 values: towers_treated=1; ' err.txt ||
  fail "the failed counts: $(cat err.txt)"

# --- JSON and plots ------------------------------------------------------
"${study}" route route.csv --format json | python3 -m json.tool >/dev/null || fail "route JSON"
"${study}" route route.csv --improve-to 10 --at-most-per-year 6.5 --format json |
  python3 -c 'import json, sys; p = json.load(sys.stdin)["plan"]; assert p["met"] and p["after"] <= 6.5 and len(p["best"]) == p["towers"] + 1' ||
  fail "the plan's JSON"
"${study}" route route.csv --plot pareto.svg >/dev/null || fail "the Pareto plot exited $?"
grep -q 'cumulative share' pareto.svg || fail "no Pareto chart"
"${study}" route route.csv --improve-to 10 --at-most 3 --plot curve.svg >/dev/null ||
  fail "the plan's plot exited $?"
grep -q 'Target: at most 3' curve.svg || fail "no curve with the target"

# --- outputs that would replace an input are refused ------------------------
printf 'section,line,length\nBASE,BASE.DAT,1\n' >self.csv
ln -s BASE.DAT base.svg
for args in "route.csv -o route.csv" "route.csv -o towers_ridge.csv" "route.csv --plot base.svg" \
  "self.csv --write ."; do
  # shellcheck disable=SC2086 # a command line of the table, split into its words
  if "${study}" route ${args} >out.txt 2>err.txt; then fail "route ${args} exited 0"; fi
  grep -Eq 'would overwrite the input|is the input' err.txt || fail "route ${args}: $(cat err.txt)"
  [ -s out.txt ] && fail "route ${args} printed rows"
done
cmp -s route.csv "${examples}/route.csv" || fail "the route file was replaced"
cmp -s towers_ridge.csv "${examples}/towers_ridge.csv" || fail "a measured file was replaced"
cmp -s BASE.DAT "${examples}/BASE.DAT" || fail "the line data file was replaced"
printf 'section,line,length\nHills 2,BASE.DAT,1\nHills_2,BASE.DAT,2\n' >clash.csv
"${study}" route clash.csv --write w 2>err.txt && fail "two sections of one file name exited 0"
grep -q "would both be written as Hills_2.DAT" err.txt || fail "the clash: $(cat err.txt)"

# --- bad cells: exit 2, the row and the column named, nothing computed ----
printf 'tower,footing_ohm\nT1,12\nT2,n/a\n' >bad.csv
printf 'no line data\n' >TEXT.DAT
printf 'notes\n1 2 3\n' >NOTES.DAT
while IFS='|' read -r route expected; do
  printf '%b' "${route}" >bad_route.csv
  "${study}" route bad_route.csv >out.txt 2>err.txt
  status=$?
  [ "${status}" = 2 ] || fail "'${route}' exited ${status}"
  [ -s out.txt ] && fail "'${route}' printed rows: $(cat out.txt)"
  grep -qF "taven-study: bad_route.csv ${expected}" err.txt ||
    fail "'${route}': expected '${expected}', got: $(cat err.txt)"
done <<'EOF'
section,line\nA,BASE.DAT\n|row 1: the header has no column 'length'
section,line,length\nA,NOPE.DAT,1\n|row 2, column 2 (line): NOPE.DAT: no such file
section,line,length\nA,TEXT.DAT,1\n|row 2, column 2 (line): TEXT.DAT: ERROR IN LINE
section,line,length\nA,NOTES.DAT,1\n|row 2, column 2 (line): NOTES.DAT: not a line data file
section,line,length\nA,BASE.DAT,-1\n|row 2, column 3 (length): '-1' is not a length above 0
section,line,length,flash_density\nA,BASE.DAT,1,0\n|row 2, column 4 (flash_density): '0' is not a flash density above 0
section,line,length,measured,measured_column\nA,BASE.DAT,1,bad.csv,footing_ohm\n|row 2, column 4 (measured): bad.csv row 3, column 2 (footing_ohm): 'n/a' is not a number
EOF

"${study}" route bad_route.csv -o rows.csv 2>/dev/null && fail "a bad route with -o exited 0"
[ -e rows.csv ] && fail "a refused route left its --output file"

# --- a section whose calculation fails: its row, the others, exit 1 -------
sed '14,23s/.*/ 0 /' BASE.DAT >ZERO.DAT
printf 'section,line,length\nA,BASE.DAT,10\nZero,ZERO.DAT,5\nB,BASE.DAT,2\n' >failing.csv
"${study}" route failing.csv >out.txt 2>err.txt
status=$?
[ "${status}" = 1 ] || fail "a failing section exited ${status}"
grep -q '^Zero  *FAILED: failing.csv row 3 (Zero): ZERO.DAT: ERROR IN LINE' out.txt ||
  fail "no failed row: $(cat out.txt)"
grep -q 'failing.csv row 3 (Zero): ZERO.DAT: ERROR IN LINE' err.txt || fail "no message: $(cat err.txt)"
grep -Eq '^route \(2 of 3 sections\) ' out.txt || fail "the route's row: $(cat out.txt)"
grep -Eq '^B  +3\.217 ' out.txt || fail "the other sections: $(cat out.txt)"

finish
