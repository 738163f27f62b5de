#!/usr/bin/env bash
# taven-study over many files: the same output on one thread and on several,
# folders and lists of paths as inputs, and the usage errors of both.
. "$(dirname "$0")/../../support/shell_test.sh" "$@"
cd "${work}" || exit 1

# The base case with its name, footing value and span varied.
line_file() {
  printf '%s\r\n' "$1" \
    ' 2             3             2 ' \
    '-5             35            3             500           0            AC' \
    ' 0             35            3             500           120          AC' \
    ' 5             35            3             500           240          AC' \
    '-3             40 ' ' 3             40 ' ' 2 ' ' 1             1 ' ' 3             2 ' \
    " 4             $3           30            6.3 " ' 14            4.05          300           40 ' \
    ' 4             40            8             4             20            2 ' \
    " $2 " ' 90 ' ' 80 ' ' 70 ' ' 60 ' ' 50 ' ' 40 ' ' 30 ' ' 20 ' ' 10 '
}
mkdir lines
for n in $(seq 1 120); do
  line_file "Line ${n}" $((20 + n % 90)) $((200 + n * 3)) >"lines/L${n}.DAT"
done
line_file "Zero footing" 0 300 >lines/m-zero.dat
head -c 60 lines/L1.DAT >lines/k-cut.Dat
mkdir lines/sub.DAT
echo "not a line" >lines/notes.txt

# One thread and many: the same rows, errors, results files and status.
for jobs in 1 2 7; do
  for format in table csv json; do
    "${study}" run --jobs "${jobs}" --format "${format}" lines MISSING.DAT \
      >"out-${format}-${jobs}" 2>"err-${format}-${jobs}"
    echo $? >>"err-${format}-${jobs}"
  done
  "${study}" run --jobs "${jobs}" --format csv --results "res-${jobs}" lines >/dev/null 2>&1
  "${study}" sweep lines/L5.DAT --vary footing_scale=0.1:3:0.05 --jobs "${jobs}" --format csv \
    --plot "plot-${jobs}.svg" >"sweep-${jobs}"
  "${study}" sweep lines/L5.DAT --vary footing_scale=0.5:2:0.25 --vary tower_height=30:50:5 \
    --jobs "${jobs}" --results "grid-res-${jobs}" --plot "grid-${jobs}.svg" >"grid-${jobs}"
done
for jobs in 2 7; do
  for format in table csv json; do
    cmp -s "out-${format}-1" "out-${format}-${jobs}" || fail "${format} differs with --jobs ${jobs}"
    cmp -s "err-${format}-1" "err-${format}-${jobs}" || fail "errors differ with --jobs ${jobs}"
  done
  diff -r -q res-1 "res-${jobs}" >/dev/null || fail "results files differ with --jobs ${jobs}"
  cmp -s sweep-1 "sweep-${jobs}" && cmp -s plot-1.svg "plot-${jobs}.svg" ||
    fail "the sweep differs with --jobs ${jobs}"
  cmp -s grid-1 "grid-${jobs}" && cmp -s grid-1.svg "grid-${jobs}.svg" &&
    diff -r -q grid-res-1 "grid-res-${jobs}" >/dev/null || fail "the grid differs with --jobs ${jobs}"
done
[ "$(tail -n 1 err-csv-1)" = 1 ] || fail "a run with failures should exit 1"
results=(res-1/*)
[ "${#results[@]}" -eq 121 ] || fail "expected a results file per computed line"
results=(grid-res-1/*)
[ "${#results[@]}" -eq 35 ] || fail "expected a results file per grid combination"
python3 -c 'import json,sys; json.load(open(sys.argv[1]))' out-json-7 || fail "JSON is not valid"

# A folder stands for its .DAT files (any case, sub-folders and other files
# left out), by name without regard to case; then the other arguments.
cut -d, -f1 out-csv-1 | sed -n '2,5p' >order
printf '%s\n' lines/k-cut.Dat lines/L1.DAT lines/L10.DAT lines/L100.DAT | cmp -s - order ||
  fail "unexpected order: $(cat order)"
[ "$(tail -n +2 out-csv-1 | wc -l)" -eq 123 ] || fail "expected 122 files and the missing one"
tail -n 1 out-csv-1 | grep -q '^MISSING.DAT,' || fail "the file argument after the folder comes last"
sed -n 1p err-csv-1 | grep -q 'k-cut.Dat: ERROR IN LINE' || fail "errors not in input order"
sed -n 2p err-csv-1 | grep -q 'm-zero.dat: ERROR IN LINE' || fail "errors not in input order"
sed -n 3p err-csv-1 | grep -q 'MISSING.DAT: no such file' || fail "errors not in input order"

# A list of paths, from a file and from standard input: the same rows.
printf '%s\n' lines/L*.DAT >list.txt
"${study}" run --format csv --files-from list.txt >from-file.csv || fail "--files-from LIST"
printf '%s\n' lines/L*.DAT | "${study}" run --format csv --files-from - >from-stdin.csv || fail "--files-from -"
"${study}" run --format csv lines/L*.DAT >from-args.csv
cmp -s from-file.csv from-args.csv && cmp -s from-stdin.csv from-args.csv ||
  fail "--files-from gives other rows than the same paths as arguments"

# A list's paths are opened as their turn comes: a folder among them stands
# for its line data files in its place, as the folder given as an argument
# does, and a missing path is a failed row; the same for every thread count
# and format, and with results files (for which the paths are looked up
# first).
printf '%s\n' lines/L1.DAT lines MISSING.DAT lines/L2.DAT >mixed.txt
for format in csv table json; do
  "${study}" run --jobs 1 --format "${format}" lines/L1.DAT lines MISSING.DAT lines/L2.DAT \
    >"args.${format}" 2>"args-${format}.err"
  echo $? >>"args-${format}.err"
  for jobs in 1 7; do
    "${study}" run --jobs "${jobs}" --format "${format}" --files-from mixed.txt \
      >"mixed-${jobs}.${format}" 2>"mixed-${jobs}-${format}.err"
    echo $? >>"mixed-${jobs}-${format}.err"
    cmp -s "args.${format}" "mixed-${jobs}.${format}" &&
      cmp -s "args-${format}.err" "mixed-${jobs}-${format}.err" ||
      fail "a list with a folder gives other ${format} rows than the same arguments (--jobs ${jobs})"
  done
done
[ "$(tail -n +2 args.csv | wc -l)" -eq 125 ] || fail "expected the folder's 122 files among the list's"
"${study}" run --format csv --files-from mixed.txt --results res-mixed >/dev/null 2>&1
diff -r -q res-1 res-mixed >/dev/null || fail "a list with a folder wrote other results files"
# A folder of the list that cannot be read ends the run with the message and
# status of the folder given as an argument (the rows before it are out).
if [ "$(id -u)" -ne 0 ] || command -v setpriv >/dev/null; then
  as_user=()
  [ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "${work}"
  mkdir closed && cp lines/L3.DAT closed/ && chmod 311 closed
  printf '%s\n' lines/L1.DAT closed lines/L2.DAT >closed.txt
  for jobs in 1 7; do
    "${as_user[@]}" "${study}" run --jobs "${jobs}" --format table --files-from closed.txt \
      >closed.out 2>closed.err
    [ $? -eq 2 ] || fail "an unreadable folder of a list should be a usage error: $(cat closed.err)"
    grep -q '^taven-study: closed: cannot read the folder (Permission denied)$' closed.err ||
      fail "an unreadable folder of a list: $(cat closed.err)"
    [ -s closed.out ] && fail "a refused run laid a table out"
    "${as_user[@]}" "${study}" run --jobs "${jobs}" --format table lines/L1.DAT closed \
      >closed.out 2>closed-args.err
    [ $? -eq 2 ] && cmp -s closed.err closed-args.err ||
      fail "an unreadable folder argument: $(cat closed-args.err)"
  done
  chmod 755 closed
fi

# Usage errors: no files, an unreadable list, a bad thread count, two folders
# whose files would write the same results file.
"${study}" run >/dev/null 2>&1
[ $? -eq 2 ] || fail "run without files should be a usage error"
"${study}" run --files-from no-such-list >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unreadable list should be a usage error"
"${study}" run --jobs 0 lines >/dev/null 2>&1
[ $? -eq 2 ] || fail "--jobs 0 should be a usage error"
mkdir other && cp lines/L7.DAT other/
"${study}" run --results clash lines other >/dev/null 2>clash.err
[ $? -eq 2 ] || fail "two files writing L7.res should be a usage error"
grep -q 'lines/L7.DAT and other/L7.DAT would both write L7.res' clash.err || fail "$(cat clash.err)"
[ -e clash/L1.res ] && fail "work was done despite the clash"
finish
