#!/usr/bin/env bash
# taven-study's design questions from the command line: target, two-field
# grid sweeps with their heat map, sensitivity with its tornado chart. Every
# figure they report is checked against `run` on a line data file written at
# that value, and every plot is parsed as XML.
. "$(dirname "$0")/../../support/shell_test.sh" "$@"
cd "${work}" || exit 1

# The base case with sags 6.3 m and 4.05 m, as taven writes it, with every
# footing value times SCALE, the tower HEIGHT and both shield wires at
# SW_HEIGHT, the shield wires at -SW_X and SW_X:
# line_file NAME SCALE HEIGHT SW_HEIGHT SW_X
line_file() {
  local footing
  footing="$(awk -v s="$2" 'BEGIN { for (r = 100; r >= 10; r -= 10) printf " %.17g \n", r * s }')"
  printf '%s\r\n' "$1" \
    ' 2             3             2 ' \
    '-5             35            3             500           0            AC' \
    ' 0             35            3             500           120          AC' \
    ' 5             35            3             500           240          AC' \
    "-$5             $4 " " $5             $4 " ' 2 ' ' 1             1 ' ' 3             2 ' \
    ' 4             457           30            6.300000190734863 ' \
    ' 14            4.050000190734863           300           40 ' \
    " 4             $3            8             4             20            2 "
  # shellcheck disable=SC2086 # one record a value: the values split at their blanks
  printf '%s\r\n' ${footing}
}
line_file "TAVEN 1.7 Base Case" 1 40 40 3 >BASE.DAT

# The total per 100 km-years that `run` prints for a file.
run_total() {
  "${study}" run --format csv "$1" | awk -F, 'NR == 2 { print $8 }'
}
# a <= b for printed figures.
at_most() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 <= b + 0) }'; }

# --- target: footing resistance for at most 2.0 per 100 km-years ----------
out="$("${study}" target BASE.DAT --vary footing_scale=0.5:2 --rate total --at-most 2.0)" ||
  fail "target exited $?: ${out}"
[ "$(echo "${out}" | grep -c '^Crossing ')" -eq 1 ] || fail "footing_scale should cross once: ${out}"
value="$(echo "${out}" | sed -n 's/^Crossing 1, met below: footing_scale \([0-9.]*\) meets.*/\1/p')"
tolerance="$(echo "${out}" | sed -n 's/.*samples, tolerance \([0-9.]*\)$/\1/p')"
[ -n "${value}" ] && [ "${tolerance}" = 0.0015 ] || fail "no crossing value or tolerance: ${out}"
beyond="$(awk -v v="${value}" -v t="${tolerance}" 'BEGIN { printf "%.17g", v + t }')"
line_file "TAVEN 1.7 Base Case" "${value}" 40 40 3 >AT.DAT
line_file "TAVEN 1.7 Base Case" "${beyond}" 40 40 3 >BEYOND.DAT
total_at="$(run_total AT.DAT)"
total_beyond="$(run_total BEYOND.DAT)"
at_most "${total_at}" 2.0 || fail "run at footing_scale ${value} prints ${total_at}, above 2"
at_most "${total_beyond}" 2.0 && fail "run at footing_scale ${beyond} prints ${total_beyond}, not above 2"
# The figures target prints at the value are those of the run.
run_row="$("${study}" run --format csv AT.DAT | awk -F, 'NR == 2 { print $4, $5, $6, $7, $8, $9 }')"
target_row="$(echo "${out}" | awk -v v="${value}" '$1 == v { print $2, $3, $4, $5, $6, $7 }')"
[ "${run_row}" = "${target_row}" ] || fail "target shows '${target_row}', run shows '${run_row}'"

# With the formulas of build 1.6 and a typed BETA, too.
out="$("${study}" target BASE.DAT --vary footing_scale=0.5:2 --at-most 2 --build 1.6 --beta 0.8)" ||
  fail "target --build 1.6 exited $?: ${out}"
value="$(echo "${out}" | sed -n 's/^Crossing 1, met below: footing_scale \([0-9.]*\) meets.*/\1/p')"
line_file "TAVEN 1.7 Base Case" "${value}" 40 40 3 >AT16.DAT
run_row="$("${study}" run --format csv --build 1.6 --beta 0.8 AT16.DAT | awk -F, 'NR == 2 { print $4, $5, $6, $7, $8, $9 }')"
target_row="$(echo "${out}" | awk -v v="${value}" '$1 == v { print $2, $3, $4, $5, $6, $7 }')"
[ -n "${value}" ] && [ "${run_row}" = "${target_row}" ] ||
  fail "target --build 1.6 shows '${target_row}', run shows '${run_row}'"

# No value meets, every value meets: said plainly, best and worst, exit 1.
out="$("${study}" target BASE.DAT --vary footing_scale=0.5:2 --at-most 0.5)"
[ $? -eq 1 ] || fail "an unreachable target should exit 1"
echo "${out}" | grep -q '^No value of footing_scale from 0.5 to 2 meets the target' ||
  fail "no plain message: ${out}"
echo "${out}" | grep -q '^Best and worst' && echo "${out}" | grep -Eq '^  0\.5 +1\.193 ' &&
  echo "${out}" | grep -Eq '^  2 +7\.211 ' || fail "best and worst figures missing: ${out}"
out="$("${study}" target BASE.DAT --vary footing_scale=0.5:2 --at-most 13 --units mi --rate total)"
[ $? -eq 1 ] && echo "${out}" | grep -q '^Every value of footing_scale' ||
  fail "a target every value meets should say so and exit 1: ${out}"

# Not monotone: the total falls with the shield wires' height while the
# shielding improves, then rises as the taller wires collect more strokes.
out="$("${study}" target BASE.DAT --vary sw_height=36:50 --at-most 4)" || fail "target sw_height: ${out}"
[ "$(echo "${out}" | grep -c '^Crossing ')" -eq 2 ] || fail "sw_height should cross twice: ${out}"
echo "${out}" | grep -q '^Crossing 1, met above: ' &&
  echo "${out}" | grep -q '^Crossing 2, met below: ' || fail "sides of the crossings: ${out}"
for n in 1 2; do
  meets="$(echo "${out}" | sed -n "s/^Crossing ${n}, .* sw_height \([0-9.]*\) meets, \([0-9.]*\) does not.*/\1/p")"
  fails="$(echo "${out}" | sed -n "s/^Crossing ${n}, .* sw_height \([0-9.]*\) meets, \([0-9.]*\) does not.*/\2/p")"
  line_file "TAVEN 1.7 Base Case" 1 40 "${meets}" 3 >SWM.DAT
  line_file "TAVEN 1.7 Base Case" 1 40 "${fails}" 3 >SWF.DAT
  at_most "$(run_total SWM.DAT)" 4 || fail "sw_height ${meets} should meet 4: $(run_total SWM.DAT)"
  at_most "$(run_total SWF.DAT)" 4 && fail "sw_height ${fails} should not meet 4"
done

# --- a grid of 5 x 4 values: 20 rows in order, each equal to a run ----------
"${study}" sweep BASE.DAT --vary footing_scale=0.5:1.5:0.25 --vary tower_height=35:50:5 \
  --format csv --plot grid.svg --at-most 3.9 >grid.csv || fail "grid sweep exited $?"
head -1 grid.csv | grep -q '^footing_scale,tower_height,file,' || fail "grid header: $(head -1 grid.csv)"
[ "$(tail -n +2 grid.csv | wc -l)" -eq 20 ] || fail "the grid should give 20 rows"
expected_order="$(for s in 0.5 0.75 1 1.25 1.5; do for h in 35 40 45 50; do echo "$s,$h"; done; done)"
[ "$(tail -n +2 grid.csv | cut -d, -f1,2)" = "${expected_order}" ] ||
  fail "grid rows not in order (first field outer): $(cut -d, -f1,2 grid.csv)"
tail -n +2 grid.csv | while IFS=, read -r s h rest; do
  line_file "TAVEN 1.7 Base Case" "${s}" "${h}" 40 3 >CELL.DAT
  single="$("${study}" run --format csv CELL.DAT | tail -1 | cut -d, -f3-)"
  [ "${single}" = "$(echo "${rest}" | cut -d, -f3-)" ] ||
    fail "grid row ${s},${h} is '${rest}', a run gives '${single}'"
done || exit 1

# The options may come before the file.
"${study}" sweep --vary footing_scale=0.5:1.5:0.25 --vary tower_height=35:50:5 BASE.DAT \
  --format csv >grid2.csv || fail "grid sweep with the file last exited $?"
cmp -s grid.csv grid2.csv || fail "the order of the arguments changed the grid"

# Each combination's results file is the one a run of that line writes.
"${study}" sweep BASE.DAT --vary footing_scale=0.5:1:0.5 --vary tower_height=35:40:5 \
  --results gridres >/dev/null || fail "grid sweep --results"
results=(gridres/*)
[ "${#results[@]}" -eq 4 ] || fail "4 results files expected: ${results[*]}"
line_file "TAVEN 1.7 Base Case" 1 35 40 3 >BASE2.DAT
"${study}" run --results runres BASE2.DAT >/dev/null || fail "run --results"
cmp -s gridres/BASE-footing_scale-2-tower_height-1.res runres/BASE2.res ||
  fail "the grid's results file for 1 x 35 m differs from a run's"

# --- sensitivity ------------------------------------------------------------
out="$("${study}" sensitivity BASE.DAT --by 10% --plot tornado.svg)" || fail "sensitivity exited $?"
echo "${out}" | grep -q 'As the file holds it: backflash 3.217, shielding 0.650, total 3.867' ||
  fail "base figures: ${out}"
[ "$(echo "${out}" | awk '/^field /{ on = 1; next } on && /^[a-z_]+ / { print $1 }' | head -1)" = sw_height ] ||
  fail "sw_height should rank first on the base case: ${out}"
# The -10% end of tower_height is a run at 36 m.
line_file "TAVEN 1.7 Base Case" 1 36 40 3 >T36.DAT
echo "${out}" | grep -Eq "^tower_height +m +36 +44 .* $(run_total T36.DAT) " ||
  fail "tower_height at 36 m differs from a run ($(run_total T36.DAT)): ${out}"
"${study}" sensitivity BASE.DAT --format csv | head -1 | grep -q '^field,unit,down_value,up_value,' ||
  fail "sensitivity csv header"

# --- the plots are well-formed SVG that shows what it should ------------------
"${study}" sweep BASE.DAT --vary footing_scale=0.5:2:0.25 --plot line.svg --at-most 3 >/dev/null ||
  fail "one-field sweep with a target"
python3 - grid.svg tornado.svg line.svg <<'PY' || fail "an SVG is not what it should be"
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"

def parse(path):
    root = ET.parse(path).getroot()
    assert root.tag == NS + "svg", root.tag
    return root, [t.text or "" for t in root.iter(NS + "text")]

grid, texts = parse(sys.argv[1])
cells = [r for r in grid.iter(NS + "rect") if r.get("stroke") == "white"]
assert len(cells) == 20, len(cells)
assert "Footing resistance scale factor" in texts and "Tower height (m)" in texts, texts
assert "Flashovers per 100 km-years" in texts, texts
assert "3.867" in texts, "cell figures"
assert grid.find(".//" + NS + "linearGradient") is not None, "colour scale"
edges = [l for l in grid.iter(NS + "line") if l.get("stroke-width") == "3"]
assert len(edges) > 1, "target contour"

tornado, texts = parse(sys.argv[2])
bars = [r for r in tornado.iter(NS + "rect") if r.get("fill") in ("#2471a3", "#c0392b")]
assert len(bars) == 2 * 7 + 2, len(bars)  # two per field and the legend's two
assert "Shield wire height at the tower (m): 36 / 44" in texts, texts
assert "as the file holds it: 3.867" in texts, texts

line, texts = parse(sys.argv[3])
assert any(l.get("stroke-dasharray") for l in line.iter(NS + "line")), "target line"
assert "Target: at most 3" in texts, texts
PY

# A line name that is no text does not break the plot.
line_file "$(printf 'Bad \001 <name> \377')" 1 40 40 3 >ODD.DAT
"${study}" sensitivity ODD.DAT --plot odd.svg >/dev/null || fail "sensitivity of ODD.DAT"
python3 -c 'import sys, xml.etree.ElementTree as E; E.parse(sys.argv[1])' odd.svg ||
  fail "a control byte in the line name broke the SVG"

# --- usage errors (2) and failures (1) --------------------------------------
usage() {
  "${study}" "$@" >/dev/null 2>err.txt
  [ $? -eq 2 ] || fail "'$*' should be a usage error"
  [ -s err.txt ] || fail "'$*' gave no message"
}
usage sweep BASE.DAT --vary tower_height=30:40:5 --vary tower_height=30:40:5
usage sweep BASE.DAT --vary tower_height=30:40:5 --vary span_length=1:2:1 --vary thunder_days=1:2:1
usage sweep BASE.DAT --vary sw_distance=-1:3:1
usage target BASE.DAT --vary footing_scale=0.5:2
usage target BASE.DAT --vary footing_scale=2:0.5 --at-most 2
usage target BASE.DAT --vary footing_scale=0.5:2 --at-most 2 --samples 1
usage target BASE.DAT --vary footing_scale=0.5:2 --at-most 2 --tolerance 0
usage sensitivity BASE.DAT --by 10
line_file "One wire on the centreline" 1 40 40 0 >CENTRE.DAT
usage sweep CENTRE.DAT --vary sw_distance=1:3:1
grep -q 'centreline' err.txt || fail "the centreline wire is not named: $(cat err.txt)"
usage target CENTRE.DAT --vary sw_distance=1:3 --at-most 2
"${study}" sweep BASE.DAT --vary footing_value=0:20:10 --format csv >fv.csv 2>fv.err
[ $? -eq 1 ] || fail "a 0 ohm footing should fail that row"
grep -q '^10,BASE.DAT,.*,ok,' fv.csv && grep -q 'ERROR CODE 11' fv.err || fail "footing_value rows"
"${study}" sweep BASE.DAT --vary span_length=250:350:50 --vary footing_value=10:20:10 \
  --plot no/such/dir/grid.svg >grid-out.txt 2>err.txt
[ $? -eq 2 ] && grep -q 'cannot write the plot' err.txt || fail "an unwritable plot should be refused"
[ -s grid-out.txt ] && fail "rows were computed before the plot path was refused"
"${study}" target --help | grep -q 'sw_distance  *the horizontal distance of every shield wire' ||
  fail "target --help does not explain the fields"
finish
