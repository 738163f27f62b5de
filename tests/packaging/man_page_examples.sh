#!/usr/bin/env bash
# Every example of taven-study's manual page runs as written, with the
# taven-study of BIN_DIR, in a folder of the sample files under the names
# the examples use (their lines, the measured towers, the route).
# Usage: man_page_examples.sh PAGE[.gz] BIN_DIR EXAMPLES_DIR
set -u
page="${1:?manual page}"
bin_dir="$(cd "${2:?folder of taven-study}" && pwd)"
samples="$(cd "${3:?folder of the sample files}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "${work}"' EXIT
failed=0
examples="${work}/examples"
mkdir -p "${examples}/lines"
cp "${samples}"/*.DAT "${samples}"/*.csv "${examples}/"
cp "${samples}"/*.DAT "${examples}/lines/"
cp "${examples}/ENGLISH.DAT" "${examples}/NORTH.DAT"
cp "${examples}/measured_footings.csv" "${examples}/towers.csv"
case "${page}" in *.gz) source_text() { zcat "${page}"; } ;; *) source_text() { cat "${page}"; } ;; esac
ran=0
while IFS= read -r command; do
  # A folder of the reader's own.
  case "${command}" in find\ /data/*) continue ;; esac
  if ! (cd "${examples}" && PATH="${bin_dir}:${PATH}" bash -c "${command}") \
    >"${work}/example.out" 2>"${work}/example.err"; then
    echo "FAIL: the example '${command}' fails: $(cat "${work}/example.err")" >&2
    failed=1
  fi
  ran=$((ran + 1))
done < <(source_text | sed -n '/^\.SH EXAMPLES/,/^\.SH /p' |
  sed -n '/^\.EX/,/^\.EE/p' | grep -v '^\.E[XE]' | sed 's/\\-/-/g' |
  sed -e ':a' -e '/\\e$/N; s/\\e\n *//; ta')
if [ "${ran}" -lt 10 ]; then
  echo "FAIL: only ${ran} examples ran" >&2
  failed=1
fi
exit "${failed}"
