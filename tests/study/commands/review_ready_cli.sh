#!/usr/bin/env bash
# taven-study's output can go into a design review and a script: warnings
# where the method stops describing the line (table, CSV and JSON alike),
# rates as plain numbers, names through JSON and back, errors in words, output
# paths checked before any work, and a conventional command line.
. "$(dirname "$0")/../../support/shell_test.sh" "$@"
cd "${work}" || exit 1

# The base case (phases at 35 m, shield wires at -3 m and 3 m, 40 m high,
# tower 40 m, span 300 m) with one line of it replaced: variant LINE TEXT.
variant() {
  sed -e "$1s/^.*\r\$/$2\r/" "${fixtures}/BASE.DAT"
}
cp "${fixtures}/BASE.DAT" BASE.DAT

# --- warnings: computed as always, the row says what is wrong -------------------
# name | line file change | options | warning
while IFS='|' read -r name line text options warning; do
  if [ -n "${line}" ]; then variant "${line}" "${text}" >"${name}.DAT"; else cp BASE.DAT "${name}.DAT"; fi
  # shellcheck disable=SC2086 # a command line of the table, split into its words
  "${study}" run -f csv ${options} "${name}.DAT" >"${name}.csv" 2>/dev/null
  # shellcheck disable=SC2086 # a command line of the table, split into its words
  "${study}" run -f json ${options} "${name}.DAT" >"${name}.json" 2>/dev/null
  # shellcheck disable=SC2086 # a command line of the table, split into its words
  "${study}" run ${options} "${name}.DAT" >"${name}.txt" 2>/dev/null
  python3 - "${name}" "${warning}" <<'PY' || fail "${name}: the warning '${warning}' is missing"
import csv, json, sys
name, warning = sys.argv[1], sys.argv[2]
row = list(csv.DictReader(open(name + ".csv")))[0]
assert warning in row["warning"].split("; "), row
assert warning in json.load(open(name + ".json"))[0]["warning"].split("; ")
table = open(name + ".txt").read()
row_line = [l for l in table.splitlines() if l.startswith(name + ".DAT")][0]
mark = [l.split(" ")[0] for l in table.splitlines() if l.startswith("[") and warning in l][0]
assert mark in row_line, (mark, row_line)
PY
done <<'CASES'
LOW|6|-3             30 ||shield wire not above the highest phase
LEVEL|6|-3             35 ||shield wire not above the highest phase
ONPHASE|6| 0             35 ||shield wire on a phase position
ZERO|14| 0 ||footing value of 0 or less
ZERO10|23| 0 ||footing value of 0 or less
BETA||| --beta 1.5|BETA above 1
SHORT|12| 14            4.05          30            40 ||span shorter than the tower
CASES
# The base case itself carries none.
"${study}" run -f csv BASE.DAT | tail -1 | grep -q ',no,,$' || fail "a warning on the base case"

# --- rates are numbers, names readable and reversible ---------------------------
variant 12 ' 14            4.05          300           20000 ' >BIG.DAT
printf '\xc3\x9cbertragung Nord' >utf8.name
printf '\x9abertragung\x01Nord' >cp437.name
variant 1 "$(cat utf8.name)" >UTF8.DAT
variant 1 "$(cat cp437.name)" >CP437.DAT
"${study}" run -f csv BIG.DAT BASE.DAT >rates.csv || fail "run BIG.DAT"
"${study}" run -f json BIG.DAT BASE.DAT UTF8.DAT CP437.DAT >rates.json || fail "run as JSON"
"${study}" run BIG.DAT | grep -q '%' || fail "the table no longer shows the overflow as printed"
python3 - <<'PY' || fail "machine output"
import csv, json
rates = ["backflash_km", "backflash_mi", "shielding_km", "shielding_mi", "total_km", "total_mi"]
for row in csv.DictReader(open("rates.csv")):
    for r in rates:
        float(row[r])
        assert row[r].replace(".", "").isdigit(), row[r]
rows = json.load(open("rates.json"))
for row in rows:
    for r in rates:
        assert type(row[r]) is float, (r, row[r])
assert rows[0]["backflash_km"] > 1000
csv_big = list(csv.DictReader(open("rates.csv")))[0]
assert all(float(csv_big[r]) == rows[0][r] for r in rates)
# A UTF-8 name as its characters, one that is not UTF-8 by code page 437.
assert rows[2]["line_name"].encode("utf-8") == open("utf8.name", "rb").read()
assert "line_name_code_page" not in rows[2]
glyphs = bytes(range(256)).decode("cp437")
cp437 = {c: b for b, c in enumerate(glyphs)}
cp437.update({"\u263a": 1})  # the screen's glyph of byte 1
assert rows[3]["line_name_code_page"] == 437
assert bytes(cp437[c] for c in rows[3]["line_name"]) == open("cp437.name", "rb").read(), rows[3]
PY

# --- errors in words; a failed point names its values -----------------------------
head -c 60 BASE.DAT >CUT.DAT
"${study}" run CUT.DAT >/dev/null 2>err.txt
grep -Eq '^taven-study: CUT.DAT: ERROR IN LINE 3[0-9]+  ERROR CODE 62: .*input past end of file' err.txt ||
  fail "no words for a cut file: $(cat err.txt)"
"${study}" run ZERO.DAT >/dev/null 2>err.txt
grep -q 'ERROR CODE 11: critical current at 6 µs: division by zero; enter a footing resistance above 0' err.txt ||
  fail "no words for a 0 ohm footing: $(cat err.txt)"
"${study}" sweep BASE.DAT --vary footing_value=0:10:10 -f csv >sweep.csv 2>err.txt
grep -q '^taven-study: BASE.DAT (footing_value=0): ERROR IN LINE' err.txt || fail "$(cat err.txt)"
"${study}" target BASE.DAT --vary footing_value=0:40 --at-most 1 >/dev/null 2>err.txt
grep -q 'BASE.DAT: ERROR IN LINE 5217.* (at footing_value=0)' err.txt || fail "target: $(cat err.txt)"

# A sweep's table names its file once, above the rows.
"${study}" sweep BASE.DAT --vary footing_scale=1:2:1 >sweep.txt
[ "$(head -1 sweep.txt)" = "BASE.DAT: TAVEN 1.7 Base Case" ] && [ "$(grep -c 'BASE.DAT' sweep.txt)" -eq 1 ] ||
  fail "the sweep table repeats its file: $(cat sweep.txt)"

# --- output paths are checked before the work; -o writes the rows whole ------------
mkdir outdir
# command | the refused output
while IFS='|' read -r args; do
  # shellcheck disable=SC2086 # a command line of the table, split into its words
  "${study}" ${args} >out.txt 2>err.txt
  status=$?
  [ "${status}" -eq 2 ] && [ ! -s out.txt ] && grep -q '^taven-study: ' err.txt ||
    fail "'${args}' exited ${status} with '$(cat out.txt)' / '$(cat err.txt)'"
done <<'CASES'
sweep BASE.DAT --vary footing_scale=1:2:1 --plot missing/p.svg
sweep BASE.DAT --vary footing_scale=1:2:1 --plot outdir
target BASE.DAT --vary footing_scale=1:2 --at-most 3 --plot missing/t.svg
sensitivity BASE.DAT --plot missing/s.svg
run BASE.DAT --results BASE.DAT/sub
run BASE.DAT -o missing/rows.csv
run BASE.DAT -o BASE.DAT
run . -o NEW.DAT
CASES
cmp -s BASE.DAT "${fixtures}/BASE.DAT" || fail "an input was replaced"
"${study}" run -f csv -o rows.csv BASE.DAT >stdout.txt || fail "run -o"
[ ! -s stdout.txt ] && [ "$(tail -1 rows.csv | cut -d, -f1-4)" = "BASE.DAT,TAVEN 1.7 Base Case,ok,3.217" ] ||
  fail "-o did not write the rows: $(cat rows.csv)"

# --- a conventional command line -----------------------------------------------------
for command in "" run sweep target sensitivity; do
  # shellcheck disable=SC2086 # a command line of the table, split into its words
  "${study}" ${command} --help >help.txt || fail "${command} --help"
  awk 'length($0) > 80 { print; bad = 1 } END { exit bad }' help.txt || fail "${command} --help is wider than 80"
  grep -Eq 'TEXT|FLOAT|UINT|INT\b|REQUIRED' help.txt && fail "${command} --help shows the parser's type tags"
done
"${study}" run --help | grep -q -- '-j, --jobs N' || fail "no -j"
"${study}" run --help | grep -q '(default: table)' || fail "no default shown"
# typed | message
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086 # a command line of the table, split into its words
  "${study}" ${args} >/dev/null 2>err.txt
  status=$?
  [ "${status}" -eq 2 ] && head -1 err.txt | grep -qF -- "${message}" ||
    fail "'${args}' exited ${status}: $(cat err.txt)"
  grep -qv '^taven-study: ' err.txt && fail "'${args}': a message without the prefix: $(cat err.txt)"
done <<'CASES'
swep BASE.DAT|unknown command 'swep'; did you mean 'sweep'?
run --fromat csv BASE.DAT|unknown option --fromat of run; did you mean '--format'?
sweep BASE.DAT --vary footing_scal=1:2:1|unknown field 'footing_scal'; did you mean 'footing_scale'?
run -j 1e3 BASE.DAT|--jobs wants a number of threads, a whole number from 1 to 1024, not '1e3'
target BASE.DAT --vary footing_scale=1:2 --at-most 2 --samples 1e9|--samples wants a number of samples, a whole number from 2 to 100000, not '1e9'
sensitivity BASE.DAT --by 10|--by wants a share in percent, above 0% and below 100%, for example 10%, not '10'
run -f xml BASE.DAT|--format: 'xml' is none of table, csv or json
run --beta x BASE.DAT|--beta wants a BETA, a number
CASES
# A repeated option takes its last value.
"${study}" run -f json -j 2 --format csv -j 1 BASE.DAT | head -1 | grep -q '^file,' ||
  fail "the last --format was not taken"
# target and sensitivity in every format.
for format in csv json; do
  "${study}" target BASE.DAT --vary footing_scale=0.5:2 --at-most 2 -f "${format}" >t.${format} ||
    fail "target -f ${format}"
  "${study}" sensitivity BASE.DAT -f "${format}" >s.${format} || fail "sensitivity -f ${format}"
done
python3 - <<'PY' || fail "target and sensitivity as CSV and JSON"
import csv, json
t = json.load(open("t.json"))
assert t["found"] and len(t["crossings"]) == 1 and t["crossings"][0]["meets"]["total_km"] <= 2
rows = list(csv.DictReader(open("t.csv")))
assert [r["role"] for r in rows].count("meets") == 1 and all(float(r["total_km"]) >= 0 for r in rows)
s = json.load(open("s.json"))
assert s["fields"][0]["field"] == "sw_height" and s["base"]["total_km"] == 3.867
assert list(csv.DictReader(open("s.csv")))[0]["field"] == "sw_height"
PY

# --jobs counts the CPUs this process may run on, as nproc does.
if command -v taskset >/dev/null 2>&1 && taskset -c 0 true 2>/dev/null; then
  taskset -c 0 "${study}" run --help | grep -q 'may run on, 1 here' || fail "taskset -c 0: not 1 job"
  if [ "$(nproc --all)" -ge 2 ]; then
    taskset -c 0-1 "${study}" run --help | grep -q 'may run on, 2 here' || fail "taskset -c 0-1: not 2"
    # While it runs, at most the main thread and two workers.
    mkdir many && for n in $(seq 1 3000); do ln -s ../BASE.DAT "many/L${n}.DAT"; done
    taskset -c 0-1 "${study}" run -f csv many >/dev/null &
    pid=$!
    most=0
    while [ -d "/proc/${pid}/task" ]; do
      threads=$(find "/proc/${pid}/task" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
      [ "${threads}" -gt "${most}" ] && most=${threads}
    done
    wait "${pid}"
    [ "${most}" -le 3 ] || fail "taskset -c 0-1 started ${most} threads"
  fi
fi
finish
