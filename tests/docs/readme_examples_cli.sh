#!/usr/bin/env bash
# Every example of README.md and examples/README.md runs as written from the
# root of the source tree and prints what the document shows. An example is
# a ```console block: each "$ " line a command, the lines after it its
# standard output; the command writes nothing on standard error. The
# commands run in a copy of examples/ with build/ the build folder, so the
# files they write (plots) stay out of the source tree.
. "$(dirname "$0")/../support/shell_test.sh" "$@"
keep_going

# check_example DOCUMENT COMMAND EXPECTED_FILE
check_example() {
  local root="${work}/root"
  rm -rf "${root}"
  mkdir "${root}"
  cp -R "${source_dir}/examples" "${root}/examples"
  ln -s "${build_dir}" "${root}/build"
  (cd "${root}" && bash -c "$2") >"${work}/out" 2>"${work}/err"
  if ! cmp -s "$3" "${work}/out"; then
    fail "$1: '$2' prints other than shown:
$(diff "$3" "${work}/out")"
  fi
  [ -s "${work}/err" ] && fail "$1: '$2' wrote on standard error: $(cat "${work}/err")"
  examples=$((examples + 1))
}

# check_document DOCUMENT MINIMUM: runs every example of DOCUMENT; at least
# MINIMUM are there, and no "$ " command stands outside a checked block.
check_document() {
  local document="$1" expected="${work}/expected" command="" in_block=0 line
  examples=0
  while IFS= read -r line || [ -n "${line}" ]; do
    if [ "${in_block}" = 1 ]; then
      if [ "${line}" = '```' ] || [[ "${line}" == '$ '* ]]; then
        [ -n "${command}" ] && check_example "${document}" "${command}" "${expected}"
        command=""
        if [ "${line}" = '```' ]; then
          in_block=0
        else
          command="${line#\$ }"
          : >"${expected}"
        fi
      elif [ -z "${command}" ]; then
        fail "${document}: a console block that does not start with a command: ${line}"
      else
        printf '%s\n' "${line}" >>"${expected}"
      fi
    elif [ "${line}" = '```console' ]; then
      in_block=1
    elif [[ "${line}" =~ ^\ *\$\  ]]; then
      fail "${document}: an example outside a console block: ${line}"
    fi
  done <"${source_dir}/${document}"
  [ "${in_block}" = 0 ] || fail "${document}: a console block is not closed"
  [ "${examples}" -ge "$2" ] || fail "${document}: ${examples} examples found, at least $2 expected"
}

check_document README.md 10
check_document examples/README.md 3

finish
