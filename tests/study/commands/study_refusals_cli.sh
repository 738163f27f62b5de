#!/usr/bin/env bash
# taven-study refuses in the open and touches nothing it refuses: every
# usage error leaves the -o file byte for byte (and its mode) as it was; -o
# and --results make files and folders as other tools make them; nothing is
# silent (a folder without line data files, a shield-wire field of a line
# without shield wires, a plot format it does not write); a mistyped option
# is named before any option it leaves missing; hostile input gives a short
# message, a NUL byte in a list is refused, never cut.
. "$(dirname "$0")/../../support/shell_test.sh" "$@"
cd "${work}" || exit 1

cp "${examples}/BASE.DAT" "${examples}/NOSW.DAT" "${examples}/measured_footings.csv" .
printf 'tower,ohm\nT1,12\nT2,15\n' >two_columns.csv
touch plainfile

# --- every usage error leaves -o's file as it was ----------------------------
printf 'OLD ROWS\n' >keep.txt
chmod 0640 keep.txt
cp keep.txt keep.before
# command | words of its message
while IFS='|' read -r args words; do
  # shellcheck disable=SC2086 # a command line of the table, split into its words
  "${study}" ${args} -o keep.txt >out.txt 2>err.txt
  status=$?
  [ "${status}" -eq 2 ] || fail "'${args}' exited ${status}: $(cat err.txt)"
  grep -qF -- "${words}" err.txt || fail "'${args}': $(cat err.txt)"
  cmp -s keep.txt keep.before || fail "'${args}' changed the -o file: $(cat keep.txt)"
  [ "$(stat -c %a keep.txt)" = 640 ] || fail "'${args}' changed the -o file's mode"
  [ -s out.txt ] && fail "'${args}' wrote to standard output"
  left=(.taven-study*)
  [ -e "${left[0]}" ] && fail "'${args}' left a temporary file"
done <<'CASES'
sweep BASE.DAT --vary nosuch=1:2:1|unknown field 'nosuch'
sweep BASE.DAT --vray tower_height=30:40:5|unknown option --vray of sweep; did you mean '--vary'?
target BASE.DAT --var footing_scale=1:2 --at-most 2|unknown option --var of target; did you mean '--vary'?
target BASE.DAT --vary footing_scale=1:2 --at-mots 2|unknown option --at-mots of target; did you mean '--at-most'?
footing BASE.DAT --measurd towers.csv|unknown option --measurd of footing; did you mean '--measured'?
footing BASE.DAT --measured two_columns.csv|has 2 columns: say with --column which one
footing BASE.DAT --measured missing.csv|cannot open missing.csv: No such file or directory
run BASE.DAT --results plainfile/res|cannot make the results directory plainfile/res
sweep BASE.DAT --vary tower_height=30:40:5 --plot out.jpg|cannot write the plot out.jpg: '.jpg' is no plot format; a plot is FILE.svg, FILE.png or FILE.pdf
sweep BASE.DAT --vary tower_height=30:40:5 --plot missing/p.svg|the folder missing does not exist
sweep NOSW.DAT --vary sw_height=30:40:5|NOSW.DAT: sw_height cannot be varied: the line has no shield wires; the fields it can vary:
target NOSW.DAT --vary sw_distance=1:3 --at-most 2|sw_distance cannot be varied: the line has no shield wires
sweep BASE.DAT --vary footing_scale 0.5:2:0.5|sweep takes no further argument: '0.5:2:0.5'
run BASE.DAT --beta -1|BETA cannot be -1
CASES
[ -e out.jpg ] && fail "a plot of an unknown format was written"

# A required option is reported missing only when nothing is mistyped.
"${study}" sweep BASE.DAT >/dev/null 2>err.txt
[ $? -eq 2 ] && grep -q -- '--vary is required' err.txt || fail "no --vary: $(cat err.txt)"

# A failure while the rows are written (no byte may go into a file: a full
# disk) names the -o file only, and leaves no file.
result="$(trap '' XFSZ; ulimit -f 0; "${study}" run BASE.DAT -f csv -o full.txt 2>&1; echo "status $?")"
echo "${result}" | grep -q '^status 1$' || fail "-o that cannot be written: ${result}"
echo "${result}" | grep -q '^taven-study: cannot write full.txt: DEVICE I/O ERROR (ERROR IN LINE 3422' ||
  fail "-o that cannot be written: ${result}"
[ "$(echo "${result}" | grep -c '^taven-study: ')" -eq 1 ] || fail "more than one message: ${result}"
[ -e full.txt ] && fail "a failed -o file was left"

# --- files and folders as other tools make them -----------------------------------
for mask in 022 002; do
  rm -f rows.txt
  (umask "${mask}" && "${study}" run BASE.DAT -o rows.txt >/dev/null) || fail "-o under umask ${mask}"
  expected=$(printf '%o' $((0666 & ~8#${mask})))
  [ "$(stat -c %a rows.txt)" = "${expected}" ] ||
    fail "-o under umask ${mask} made mode $(stat -c %a rows.txt), not ${expected}"
done
chmod 0604 rows.txt
(umask 077 && "${study}" run BASE.DAT -f csv -o rows.txt >/dev/null) || fail "-o over a file"
[ "$(stat -c %a rows.txt)" = 604 ] || fail "-o changed an existing file's mode to $(stat -c %a rows.txt)"
grep -q '^file,' rows.txt || fail "-o did not replace the file's rows"
"${study}" run BASE.DAT --results a/b/c >/dev/null 2>err.txt
[ $? -eq 2 ] || fail "--results a/b/c with a missing a was not refused"
[ -e a ] && fail "--results made the missing folders of its path"
grep -q 'cannot make the results directory a/b/c: the folder a/b does not exist' err.txt ||
  fail "--results a/b/c: $(cat err.txt)"
mkdir a
"${study}" run BASE.DAT --results a/res >/dev/null || fail "--results a/res"
[ -s a/res/BASE.res ] || fail "--results did not make its last folder"
# A usage error after the results folder is named makes no folder.
"${study}" sweep NOSW.DAT --vary sw_height=30:40:5 --results a/new >/dev/null 2>&1
[ -e a/new ] && fail "a refused sweep made its results folder"

# --- nothing silent ---------------------------------------------------------------
mkdir empty
"${study}" run empty -f csv >rows.csv 2>err.txt
[ $? -eq 1 ] || fail "a folder without line data files exited 0"
grep -q "^taven-study: empty: the folder holds no line data file; taken are the names ending in .DAT" err.txt ||
  fail "no word on the empty folder: $(cat err.txt)"
"${study}" run empty BASE.DAT -f csv >rows.csv 2>/dev/null
[ $? -eq 1 ] && grep -q '^BASE.DAT,.*,ok,' rows.csv || fail "the file beside an empty folder"
"${study}" sweep BASE.DAT --vary tower_height=30:40:5 | sed -n 2p | grep -q '^tower_height (m)  ' ||
  fail "the sweep table's heading gives no unit"

# --- hostile input: short messages, NUL bytes refused -------------------------------
bounded() {
  local what="$1" words="$2"
  shift 2
  "${study}" "$@" >out.txt 2>err.txt
  [ $? -eq 2 ] || fail "${what}: exit $?"
  grep -qF -- "${words}" err.txt || fail "${what}: $(head -c 300 err.txt)"
  [ "$(wc -c <err.txt)" -lt 400 ] || fail "${what}: a message of $(wc -c <err.txt) bytes"
  [ -s out.txt ] && fail "${what}: wrote rows"
}
python3 -c "open('big.csv', 'w').write('ohm\n' + '9' * 1000000 + 'x\n')"
bounded "a cell of a million bytes" "'9999999999999999999999999999999999999999...' (1000001 bytes) is not a number" \
  footing BASE.DAT --measured big.csv
python3 -c "open('longer.csv', 'w').write('ohm\n' + '9' * 1048576 + 'x\n')"
bounded "a row of more than 1 MB" "longer.csv has a row of more than 1 MB: it is no file of measured towers" \
  footing BASE.DAT --measured longer.csv
head -c 1048576 /dev/zero >nul.csv
bounded "1 MB of NUL bytes" 'nul.csv: not a text this reader takes (UTF-8 or ASCII, a CSV or one number a line): it holds NUL bytes' \
  footing BASE.DAT --measured nul.csv
printf 'ohm\n12\n' | iconv -f UTF-8 -t UTF-16 >utf16.csv
bounded "a UTF-16 CSV" 'utf16.csv: not a text this reader takes (UTF-8 or ASCII, a CSV or one number a line): it is a text in UTF-16' \
  footing BASE.DAT --measured utf16.csv
printf 'BASE.DAT\0junk\n' >nul-list.txt
bounded "a list line with a NUL byte" 'line 1 of the list holds a NUL byte, which no path can hold' \
  run --files-from nul-list.txt -f csv
python3 -c "open('long-list.txt', 'w').write('a' * 16777216 + '\n')"
bounded "a 16 MB list entry" "line 1 of the list is longer than any path" run --files-from long-list.txt
# One argument holds at most 128 KiB.
bounded "a 100 kB field name" "(100000 bytes)" \
  sweep BASE.DAT --vary "$(head -c 100000 /dev/zero | tr '\0' x)=1:2:1"
finish
