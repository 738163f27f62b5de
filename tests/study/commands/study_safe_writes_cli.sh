#!/usr/bin/env bash
# taven-study writes whole files or none: killed at random moments, 20
# times, every results file under its name is complete (the one an
# uninterrupted run writes) and no other file is left in the results folder;
# a plot that cannot be written exits 1 and leaves no file.
. "$(dirname "$0")/../../support/shell_test.sh" "$@"
here="$(cd "$(dirname "$0")" && pwd)"
cd "${work}" || exit 1

mkdir lines
for n in $(seq 1 400); do cp "${here}/../../fuzz/corpus/base_case.dat" "lines/L${n}.DAT"; done
"${study}" run --format csv --results reference lines/L1.DAT >/dev/null || fail "reference run"
[ -s reference/L1.res ] || fail "no reference results file"

for kill in $(seq 1 20); do
  rm -rf out
  "${study}" run --format csv --results out lines/*.DAT >/dev/null 2>&1 &
  pid=$!
  sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
  kill -KILL "${pid}" 2>/dev/null
  wait "${pid}" 2>/dev/null
  [ -d out ] || continue
  for file in out/* out/.[!.]*; do
    [ -e "${file}" ] || continue
    case "${file}" in
      out/L*.res) cmp -s "${file}" reference/L1.res || fail "kill ${kill}: ${file} is not complete" ;;
      *) fail "kill ${kill}: ${file} left in the results folder" ;;
    esac
  done
done
# A plot that cannot be written (a folder of its name, a missing folder) is
# refused before any work: a usage error.
mkdir plot.svg
"${study}" sweep lines/L1.DAT --vary footing_scale=1:2:1 --plot plot.svg >/dev/null 2>err.txt
[ $? -eq 2 ] || fail "a plot over a folder was not refused"
grep -q 'cannot write the plot plot.svg: it is a folder' err.txt || fail "no plot message: $(cat err.txt)"
[ -d plot.svg ] || fail "the folder of the plot's name was replaced"
"${study}" sweep lines/L1.DAT --vary footing_scale=1:2:1 --plot none/p.svg >/dev/null 2>err.txt
[ $? -eq 2 ] || fail "a plot into a missing folder was not refused"
[ -e none ] && fail "a missing folder was created"
"${study}" sweep lines/L1.DAT --vary footing_scale=1:2:1 --plot good.svg >/dev/null ||
  fail "a good plot failed"
grep -q '</svg>' good.svg || fail "the plot is incomplete"
finish
