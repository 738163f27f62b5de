#!/usr/bin/env bash
# taven-study's plots are report-ready: every text element, measured with the
# font the SVG names (DejaVu Sans, its widths read from the font file), lies
# inside the drawing; for the tornado chart of a metric and of an English
# line, a sweep with failed and warned points, a heat map, a target, a
# route's Pareto chart and its plan. The same drawing renders to PNG and PDF.
. "$(dirname "$0")/../../support/shell_test.sh" "$@"
here="$(cd "$(dirname "$0")" && pwd)"
fonts=/usr/share/fonts/truetype/dejavu
cd "${work}" || exit 1

[ -f "${fonts}/DejaVuSans.ttf" ] || fail "the DejaVu fonts are missing (scripts/setup.sh installs fonts-dejavu-core)"

# The base case in metres, and the same line in feet and inches.
printf '%s\r\n' "TAVEN 1.7 Base Case" ' 2             3             2 ' \
  '-5             35            3             500           0            AC' \
  ' 0             35            3             500           120          AC' \
  ' 5             35            3             500           240          AC' \
  '-3             40 ' ' 3             40 ' ' 2 ' ' 1             1 ' ' 3             2 ' \
  ' 4             457           30            6.3 ' ' 14            4.05          300           40 ' \
  ' 4             40            8             4             20            2 ' \
  ' 100 ' ' 90 ' ' 80 ' ' 70 ' ' 60 ' ' 50 ' ' 40 ' ' 30 ' ' 20 ' ' 10 ' >BASE.DAT
printf '%s\r\n' "Base case in feet with a much longer line name than most" \
  ' 1             3             2 ' \
  '-16.4          114.8         9.84          500           0            AC' \
  ' 0             114.8         9.84          500           120          AC' \
  ' 16.4          114.8         9.84          500           240          AC' \
  '-9.84          131.2 ' ' 9.84          131.2 ' ' 2 ' ' 1             1 ' ' 3             2 ' \
  ' 4             18            1.18          20.66 ' ' 0.55          13.28         984           40 ' \
  ' 4             131.2         26.24         13.12         65.6          6.56 ' \
  ' 100 ' ' 90 ' ' 80 ' ' 70 ' ' 60 ' ' 50 ' ' 40 ' ' 30 ' ' 20 ' ' 10 ' >FEET.DAT

"${study}" sensitivity BASE.DAT --plot tornado-m.svg >/dev/null || fail "tornado of BASE.DAT"
"${study}" sensitivity FEET.DAT --plot tornado-ft.svg >/dev/null || fail "tornado of FEET.DAT"
grep -q '118.08' tornado-ft.svg || fail "the English line's moved height is not shown as 118.08"
grep -q '118.079' tornado-ft.svg && fail "float noise in the tornado chart"
"${study}" sweep BASE.DAT --vary footing_value=0:40:5 --plot sweep.svg --at-most 1.5 >/dev/null 2>&1
"${study}" sweep BASE.DAT --vary sw_height=20:44:4 --plot warned.svg >/dev/null ||
  fail "sweep of sw_height"
"${study}" sweep FEET.DAT --vary footing_value=0:40:10 --vary sw_height=100:150:25 \
  --plot grid.svg --at-most 2 >/dev/null 2>&1
"${study}" target FEET.DAT --vary sw_height=118:164 --at-most 4 --plot target.svg >/dev/null ||
  fail "target of FEET.DAT"
# A route's Pareto chart with long section names, and the curve of its plan.
printf '%s\n' ohm 250 120 80 45 30 12 >towers.csv
printf '%s\n' section,line,length,measured "A section of a much longer name than most,BASE.DAT,10," \
  "Übertragung Nord,FEET.DAT,5,towers.csv" "C,BASE.DAT,2.5,towers.csv" >route.csv
"${study}" route route.csv --plot pareto.svg >/dev/null || fail "route's Pareto chart"
"${study}" route route.csv --improve-to 10 --at-most 2 --plot plan.svg >/dev/null
python3 "${here}/svg_text_inside.py" "${fonts}" tornado-m.svg tornado-ft.svg sweep.svg warned.svg \
  grid.svg target.svg pareto.svg plan.svg || fail "a text of a plot lies outside its drawing"

# A failed value is marked, and a row with a warning ringed and named.
grep -q '>calculation failed<' sweep.svg || fail "the failed value is not marked"
grep -q '>footing value of 0 or less<' sweep.svg || fail "the warning is not in the legend"
grep -q 'stroke="#e67e22"' warned.svg && grep -q '>shield wire not above the highest phase<' warned.svg ||
  fail "the points with the shield wires below the phases are not ringed"
grep -q '>crossing 2: ' target.svg || fail "the target's crossings are not marked"

# PNG and PDF: the same drawing rendered, or refused plainly before any work.
"${study}" sensitivity BASE.DAT --plot tornado.png >png.out 2>png.err
status=$?
if [ "${status}" -eq 0 ]; then
  [ "$(head -c 8 tornado.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no PNG"
  "${study}" sweep BASE.DAT --vary footing_scale=0.5:2:0.5 --plot sweep.pdf >/dev/null || fail "pdf"
  [ "$(head -c 5 sweep.pdf)" = "%PDF-" ] || fail "no PDF"
  # The renderer is loaded for a PNG or PDF plot only, not with every run.
  LD_DEBUG=libs "${study}" run BASE.DAT 2>&1 >/dev/null | grep -q 'librsvg' &&
    fail "a run without a plot loaded librsvg"
  LD_DEBUG=libs "${study}" sensitivity BASE.DAT --plot tornado.pdf 2>&1 >/dev/null |
    grep -q 'librsvg' || fail "a PDF plot did not load librsvg"
else
  [ "${status}" -eq 2 ] && grep -q 'built without librsvg and cairo' png.err && [ ! -s png.out ] ||
    fail "a PNG plot without the renderer: exit ${status}, $(cat png.err)"
fi
finish
