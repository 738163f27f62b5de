#!/usr/bin/env bash
# taven and taven16 answer --help and --version without a terminal; any
# other argument is a usage error (exit status 2, one line naming it and one
# pointing to --help on standard error); without arguments and without a
# terminal they still say that they need one.
. "$(dirname "$0")/../support/shell_test.sh" "$@"
keep_going
cd "${work}" || exit 1

# run PROGRAM ARG...: no terminal, no TERM, no input; sets status, out, err.
run() {
  local program="$1"
  shift
  env -u TERM "${build_dir}/${program}" "$@" </dev/null >out 2>err
  status=$?
  out="$(cat out)"
  err="$(cat err)"
}

for build in "taven 1.7" "taven16 1.6"; do
  program="${build% *}" version="${build#* }"
  for help in --help -h; do
    run "${program}" "${help}"
    [ "${status}" -eq 0 ] || fail "${program} ${help}: exit status ${status}"
    [ -z "${err}" ] || fail "${program} ${help} wrote to standard error: ${err}"
    echo "${out}" | head -1 | grep -qx "Usage: ${program} \[--help | --version\]" ||
      fail "${program} ${help}: no usage line: ${out}"
    for words in "${program} ${version} estimates the lightning performance" "an interactive program on an 80 x 25 text screen" "80 columns and 25 rows" \
      "LPT1.PRN" "man ${program}" "man 5 taven-line-data"; do
      echo "${out}" | tr '\n' ' ' | grep -qF "${words}" || fail "${program} ${help} does not say: ${words}"
    done
  done

  # The version in the usual layout: name and version, copyright, licence.
  run "${program}" --version
  expected_version="${program} ${version}
Copyright (C) 2026 The taven developers
License MIT: the MIT License <https://opensource.org/licenses/MIT>.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law."
  [ "${status}" -eq 0 ] && [ "${out}" = "${expected_version}" ] && [ -z "${err}" ] ||
    fail "${program} --version: status ${status}, output '${out}', errors '${err}'"

  # A usage error: the argument named, then where to look; not the whole help.
  while IFS='|' read -r args unexpected; do
    # shellcheck disable=SC2086 # a command line of the table, split into its words
    if [ -z "${args}" ]; then run "${program}" ""; else run "${program}" ${args}; fi
    [ "${status}" -eq 2 ] || fail "${program} '${args}': exit status ${status}, expected 2"
    [ -z "${out}" ] || fail "${program} '${args}' wrote to standard output: ${out}"
    expected="${program}: unexpected argument '${unexpected}'
Try '${program} --help' for more information."
    # A file named: where files go in, and the command that computes one.
    if [ -n "${unexpected}" ] && [ "${unexpected#-}" = "${unexpected}" ]; then
      build_option=""
      [ "${program}" = taven16 ] && build_option=" --build 1.6"
      expected="${expected}
${program} reads its line data files with menu choice 2; taven-study computes one from the command line: taven-study run${build_option} '${unexpected}'"
    fi
    [ "${err}" = "${expected}" ] || fail "${program} '${args}': errors '${err}'"
  done <<'EOF'
-x|-x
--helpx|--helpx
--help extra|extra
--version --help|--help
|
A:|A:
BASE.DAT|BASE.DAT
EOF

  # An answer that cannot be written is a failure.
  if [ -w /dev/full ]; then
    "${build_dir}/${program}" --help >/dev/full 2>/dev/null && fail "${program} --help >/dev/full succeeded"
  fi

  run "${program}"
  [ "${status}" -eq 1 ] && echo "${err}" | grep -q "needs a terminal" ||
    fail "${program} without a terminal: status ${status}, errors '${err}'"
done

finish
