#!/usr/bin/env bash
# The bash completion of taven-study offers what taven-study's help lists:
# the commands, each command's options, the values of options with a fixed
# set, the fields of --vary; and files, folders or SVG files as arguments.
# Fails when the program and the completion drift apart.
set -u
build_dir="$(cd "${1:?build directory}" && pwd)"
source_dir="$(cd "${2:?source directory}" && pwd)"
study="${build_dir}/taven-study"
. "${source_dir}/completions/taven-study"
work="$(mktemp -d)"
trap 'rm -rf "${work}"' EXIT
cd "${work}" || exit 1
failed=0

fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# offered WORD...: what the completion offers for the command line WORD...,
# the last word being the one completed; sorted, one a line.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _taven_study 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
}

# expect_same WHAT EXPECTED ACTUAL
expect_same() {
  [ "$2" = "$3" ] || fail "$1: help lists [$(echo $2)], the completion offers [$(echo $3)]"
}

# Long options of a help text, from its "Options:" section (an example's
# continuation line also starts with blanks and an option): "-h,--help",
# "--beta FLOAT", ...
long_options() {
  sed -n '/^Options:/,/^$/p' | grep -Eo '^ +(-[a-zA-Z0-9],)?--[a-z][a-z-]*' | grep -Eo -- '--[a-z-]+' | sort
}

# The fields of --vary, from the help's "Fields (--vary FIELD=...):" section:
# "  footing_scale      every footing value ...", a name then its meaning.
vary_fields() { sed -n '/^Fields (--vary FIELD=[.][.][.]):$/,/^$/p' | grep -Eo '^  [a-z][a-z_]*  ' | tr -d ' '; }

help="$("${study}" --help)" || fail "taven-study --help exited $?"
commands="$(echo "${help}" | sed -n '/^Subcommands:/,/^$/p' | grep -Eo '^  [a-z][a-z-]*' | tr -d ' ' | sort)"
[ -n "${commands}" ] || fail "no commands in taven-study --help"
expect_same "commands and options" "$( (echo "${commands}"; echo "${help}" | long_options) | sort)" \
  "$(offered taven-study '')"

for command in ${commands}; do
  command_help="$("${study}" "${command}" --help)" || fail "taven-study ${command} --help exited $?"
  expect_same "options of ${command}" "$(echo "${command_help}" | long_options)" \
    "$(offered taven-study "${command}" -)"
  # Options whose values are a fixed set: "--format TEXT:{table,csv,json}".
  while read -r option values; do
    expect_same "values of ${command} ${option}" "$(echo "${values}" | tr ',' '\n' | sort)" \
      "$(offered taven-study "${command}" "${option}" '')"
  done < <(echo "${command_help}" | sed -nE 's/^ +(--[a-z-]+) [A-Z]+:\{([^}]*)\}.*/\1 \2/p')
  fields="$(echo "${command_help}" | vary_fields)"
  if echo "${command_help}" | long_options | grep -qx -- --vary; then
    [ -n "${fields}" ] || fail "no field names in the help of ${command} --vary"
    expect_same "fields of ${command} --vary" "$(printf '%s=\n' ${fields} | sort)" \
      "$(offered taven-study "${command}" --vary '')"
  fi
done

# Arguments: files and folders; --results a folder; --plot an SVG file.
mkdir lines
touch BASE.DAT NORTH.DAT plot.svg
expect_same "file arguments" "$(printf '%s\n' BASE.DAT NORTH.DAT lines plot.svg)" \
  "$(offered taven-study run '')"
expect_same "--results" "lines" "$(offered taven-study run --results '')"
expect_same "--plot" "$(printf '%s\n' lines plot.svg)" "$(offered taven-study sweep BASE.DAT --plot '')"
expect_same "--beta" "" "$(offered taven-study run --beta '')"
expect_same "a --vary value" "" "$(offered taven-study sweep BASE.DAT --vary footing_scale = '')"

[ "${failed}" -eq 0 ] && echo PASS
exit "${failed}"
