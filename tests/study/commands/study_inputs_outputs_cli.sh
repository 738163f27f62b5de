#!/usr/bin/env bash
# taven-study never reports a failure as success and never overwrites an
# input: every command and format with standard output on a full disk or
# closed, a reader that goes away, results files and plots that are inputs,
# bad folder entries, lists that are no lists, and --vary values the line
# cannot hold or that leave the field's range.
. "$(dirname "$0")/../../support/shell_test.sh" "$@"
cd "${work}" || exit 1

cp "${fixtures}/BASE.DAT" BASE.DAT
cp BASE.DAT KEEP.DAT

# --- standard output that cannot be written --------------------------------
# Each command line, in every format it has.
commands=(
  "run BASE.DAT --format table"
  "run BASE.DAT --format csv"
  "run BASE.DAT --format json"
  "sweep BASE.DAT --vary footing_scale=0.5:2:0.5 --format table"
  "sweep BASE.DAT --vary footing_scale=0.5:2:0.5 --format csv"
  "sweep BASE.DAT --vary footing_scale=0.5:2:0.5 --format json"
  "sweep BASE.DAT --vary footing_scale=0.5:1:0.5 --vary tower_height=35:40:5 --format table"
  "sweep BASE.DAT --vary footing_scale=0.5:1:0.5 --vary tower_height=35:40:5 --format csv"
  "sweep BASE.DAT --vary footing_scale=0.5:1:0.5 --vary tower_height=35:40:5 --format json"
  "target BASE.DAT --vary footing_scale=0.5:2 --at-most 2 --samples 8"
  "sensitivity BASE.DAT --format table"
  "sensitivity BASE.DAT --format csv"
  "run --help"
)
for command in "${commands[@]}"; do
  # shellcheck disable=SC2086  # each command line is split into its words
  "${study}" ${command} >/dev/full 2>err.txt
  status=$?
  [ "${status}" -ne 0 ] || fail "'${command}' to a full disk exited 0"
  grep -qx 'taven-study: cannot write standard output: No space left on device' err.txt ||
    fail "'${command}' to a full disk: $(cat err.txt)"
  [ "$(grep -c 'cannot write standard output' err.txt)" -eq 1 ] ||
    fail "'${command}' reported the failure more than once"
  # shellcheck disable=SC2086 # a command line of the table, split into its words
  if "${study}" ${command} >&- 2>err.txt; then
    fail "'${command}' with standard output closed exited 0"
  fi
  grep -q 'cannot write standard output: Bad file descriptor' err.txt ||
    fail "'${command}' with standard output closed: $(cat err.txt)"
done
# A closed standard output is not taken by a results file.
rm -rf closed
"${study}" run BASE.DAT --results closed >&- 2>/dev/null
[ $? -eq 1 ] || fail "a closed standard output with results files did not exit 1"
grep -q 'THE BACKFLASHOVER RATE' closed/BASE.res || fail "the results file is not the run's"
grep -q 'line name' closed/BASE.res && fail "the rows went into the results file"

# A reader that goes away: the program ends by SIGPIPE, without a message,
# also when SIGPIPE is ignored; the shell shows 141.
big="sweep BASE.DAT --vary footing_scale=0.5:20:0.001 --format csv --jobs 2"
for ignore in no yes; do
  if [ "${ignore}" = yes ]; then trap '' PIPE; fi
  # shellcheck disable=SC2086 # a command line of the table, split into its words
  "${study}" ${big} 2>err.txt | head -n 2 >/dev/null
  status=${PIPESTATUS[0]}
  trap - PIPE
  [ "${status}" -eq 141 ] || fail "a closed pipe (SIGPIPE ignored: ${ignore}) gave ${status}"
  [ -s err.txt ] && fail "a closed pipe gave a message: $(cat err.txt)"
done

# --- inputs never overwritten -------------------------------------------------
# Each case: its set-up, then the command; exit 2, the message naming both,
# and every input byte for byte as it was.
clash() {
  local what="$1"
  shift
  "${study}" "$@" >out.txt 2>err.txt
  local status=$?
  [ "${status}" -eq 2 ] || fail "${what}: exit ${status} ($(cat err.txt))"
  grep -q 'would overwrite the input' err.txt || fail "${what}: $(cat err.txt)"
  [ -s out.txt ] && fail "${what}: rows were computed"
  for input in "${inputs[@]}"; do
    cmp -s "${input}" KEEP.DAT || fail "${what}: ${input} was changed"
  done
}
rm -rf d o s
mkdir d o s
cp BASE.DAT d/C.res
inputs=(d/C.res)
clash "an input named as its results file" run d/C.res --results d
cp BASE.DAT IN.DAT
ln -s ../IN.DAT o/IN.res
inputs=(IN.DAT)
clash "a link in the results folder to the input" run IN.DAT --results o
rm o/IN.res
ln IN.DAT o/IN.res
clash "a hard link of the input in the results folder" run IN.DAT --results o
rm o/IN.res
cp BASE.DAT o/X.res
ln -s o/X.res Y.DAT
cp BASE.DAT X.DAT
inputs=(o/X.res X.DAT)
clash "an input that another input's results file replaces" run X.DAT Y.DAT --results o
ln -s ../BASE.DAT s/BASE-footing_scale-2.res
inputs=(BASE.DAT)
clash "a sweep's results file that is its input" \
  sweep BASE.DAT --vary footing_scale=1:2:1 --results s
ln -s ../BASE.DAT s/BASE-footing_scale-1-tower_height-2.res
clash "a grid's results file that is its input" \
  sweep BASE.DAT --vary footing_scale=1:2:1 --vary tower_height=35:40:5 --results s
ln -s BASE.DAT plot.svg
clash "a plot that is the input" sweep BASE.DAT --vary footing_scale=1:2:1 --plot plot.svg
clash "a tornado chart that is the input" sensitivity BASE.DAT --plot plot.svg
rm plot.svg s/*
# Results files of an earlier run are replaced, as ever.
"${study}" run IN.DAT --results o >/dev/null && "${study}" run IN.DAT --results o >/dev/null ||
  fail "a rerun into the same results folder failed"
"${study}" sweep BASE.DAT --vary footing_scale=1:2:1 --results s >/dev/null &&
  "${study}" sweep BASE.DAT --vary footing_scale=1:2:1 --results s >/dev/null ||
  fail "a rerun of a sweep into the same results folder failed"
cmp -s IN.DAT KEEP.DAT && cmp -s BASE.DAT KEEP.DAT || fail "a rerun changed an input"

# --- one bad folder entry is one bad row ------------------------------------
rm -rf lines
mkdir lines
cp BASE.DAT lines/a.DAT
ln -s nowhere.DAT lines/b.DAT
ln -s c.DAT lines/c.DAT
cp BASE.DAT lines/d.DAT
"${study}" run --format csv lines >rows.csv 2>err.txt
[ $? -eq 1 ] || fail "a folder with bad links should exit 1"
[ "$(grep -c ',ok,' rows.csv)" -eq 2 ] || fail "the good files were not computed: $(cat rows.csv)"
grep -q '^lines/b.DAT,,failed,.*no such file' rows.csv || fail "dangling link: $(cat rows.csv)"
grep -q '^lines/c.DAT,,failed,.*cannot read the file (Too many levels of symbolic links)' \
  rows.csv || fail "looping link: $(cat rows.csv)"
grep -q 'lines/b.DAT' err.txt && grep -q 'lines/c.DAT' err.txt || fail "bad entries: $(cat err.txt)"
mkfifo lines/e.DAT
"${study}" run lines/e.DAT >/dev/null 2>err.txt
[ $? -eq 1 ] && grep -q 'not an ordinary file' err.txt || fail "a pipe as a file: $(cat err.txt)"
rm lines/e.DAT

# --- lists of paths -------------------------------------------------------------
usage() {
  "${study}" "$@" >out.txt 2>err.txt
  [ $? -eq 2 ] || fail "'$*' should be a usage error"
  [ -s out.txt ] && fail "'$*' wrote rows"
  grep -q "${expected}" err.txt || fail "'$*': $(cat err.txt)"
}
expected='is a folder, not a list of paths' usage run --files-from lines
expected='is a device, not a list of paths' usage run --files-from /dev/zero
expected='needs the name of a list' usage run --files-from ''
expected='needs the name of a results folder' usage run BASE.DAT --results ''
expected='needs the name of a plot file' usage sweep BASE.DAT --vary footing_scale=1:2:1 --plot ''
expected='there is no LIST' usage run -0 BASE.DAT
expected='cannot read the list from standard input' usage run --files-from - <&-
# NUL-separated lists carry any name: a line end in it, a carriage return at
# its end.
name=$'odd\nname\r.DAT'
cp BASE.DAT "${name}"
printf '%s\0\0%s\0' "${name}" BASE.DAT | "${study}" run -0 --files-from - --format csv >rows.csv ||
  fail "a NUL-separated list failed"
[ "$(grep -c ',ok,' rows.csv)" -eq 2 ] || fail "NUL-separated list: $(cat rows.csv)"
printf '%s\0' BASE.DAT >list0
"${study}" run --null --files-from list0 --format csv | grep -q '^BASE.DAT,.*,ok,' ||
  fail "a NUL-separated list file"

# --- values the line cannot hold, values out of the field's range -----------
# Each: the command, then what the message must say (field, value, range).
refusals=(
  "sweep BASE.DAT --vary footing_scale=-1:1:0.5|footing_scale cannot be -1: a footing factor is 0 or more"
  "sweep BASE.DAT --vary span_length=-300:0:150|span_length cannot be -300: a span length is 0 or more; accepted: 0, or 1e-45 to 3.4e38 (m or ft)"
  "sweep BASE.DAT --vary span_length=300:-300:-150|span_length cannot be -150: "
  "sweep BASE.DAT --vary insulation_length=-1:1:1|insulation_length cannot be -1: a striking distance is 0 or more"
  "sweep BASE.DAT --vary tower_height=-5:5:5|tower_height cannot be -5: a tower height is 0 or more"
  "sweep BASE.DAT --vary sw_height=-40:40:40|sw_height cannot be -40: a shield wire height is 0 or more"
  "sweep BASE.DAT --vary sw_distance=-2:2:1|sw_distance cannot be -2: a distance from the centreline is 0 or more"
  "sweep BASE.DAT --vary footing_value=-10:10:10|footing_value cannot be -10: a footing resistance is 0 or more; accepted: 0, or 1e-45 to 3.4e38 ohm"
  "sweep BASE.DAT --vary thunder_days=-1:1:1|thunder_days cannot be -1: a keraunic level is 0 or more"
  "sweep BASE.DAT --vary tower_height=1e-300:1:1|tower_height cannot be 1e-300: a line data file's number would hold it as 0"
  "sweep BASE.DAT --vary span_length=1:1e39:1e38|span_length cannot be 4e+38: a line data file's number holds at most 3.4e38"
  "sweep BASE.DAT --vary footing_scale=1e-300:1:0.5|footing_scale cannot be 1e-300: the footing value 10 times it would be held as 0"
  "sweep BASE.DAT --vary footing_scale=1e36:1e37:1e36|footing_scale cannot be 4e+36: the footing value 100 times it is more than"
  "sweep BASE.DAT --vary footing_value=1e-30:1e-30:1 --vary footing_scale=1e-20:1:1|footing_scale cannot be 1e-20: the footing value 1e-30 times it would be held as 0"
  "sweep BASE.DAT --vary tower_height=35:40:5 --vary span_length=-1:1:1|span_length cannot be -1"
  "target BASE.DAT --vary span_length=-1:300 --at-most 2|span_length cannot be -1"
  "target BASE.DAT --vary footing_scale=1e-300:2 --at-most 2|footing_scale cannot be 1e-300"
  "run BASE.DAT --beta -1|BETA cannot be -1: a ratio of striking distances is 0 or more; accepted: 0 (the guess), or 1e-45 to 3.4e38"
  "run BASE.DAT --beta 1e-50|BETA cannot be 1e-50: the calculation's number would hold it as 0, which asks for the guess"
  "sensitivity BASE.DAT --beta -0.5|BETA cannot be -0.5"
)
for refusal in "${refusals[@]}"; do
  command="${refusal%%|*}"
  expected="${refusal#*|}"
  # shellcheck disable=SC2086 # a command line of the table, split into its words
  "${study}" ${command} >out.txt 2>err.txt
  [ $? -eq 2 ] || fail "'${command}' should be a usage error: $(cat err.txt)"
  [ -s out.txt ] && fail "'${command}' computed rows"
  grep -qF "${expected}" err.txt || fail "'${command}': $(cat err.txt)"
done
# 0 stays a value of every field (a footing of 0 fails its row, as in the
# interactive program), and --beta 0 is the guess.
"${study}" sweep BASE.DAT --vary thunder_days=0:10:10 --format csv | grep -q '^0,BASE.DAT,.*,ok,0.000,' ||
  fail "0 thunder days"
[ "$("${study}" run BASE.DAT --beta 0 --format csv)" = "$("${study}" run BASE.DAT --format csv)" ] ||
  fail "--beta 0 is not the guess"
# A row shows the value as the line holds it: the single nearest the value.
"${study}" sweep BASE.DAT --vary insulation_length=2.123456789:2.2:1 --format csv |
  grep -q '^2.1234567,BASE.DAT,' || fail "the stored value is not shown"
"${study}" sweep BASE.DAT --vary tower_height=1e-40:1e-40:1 --format csv 2>/dev/null |
  grep -q '^1e-40,' || fail "a value held as a small single is shown as held"
finish
