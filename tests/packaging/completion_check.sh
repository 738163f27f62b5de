#!/usr/bin/env bash
# The completions of taven-study for bash, zsh and fish offer what
# taven-study's help lists: the commands, each command's options, the values
# of options with a fixed set, the fields of --vary; and line data files
# (.DAT in any case) and folders (route files, .csv, for route), folders or
# SVG files as arguments. Each
# shell's own completion runs on the command lines (zsh's in a pseudo
# terminal, as typed). Fails when the program and a completion drift apart.
. "$(dirname "$0")/../support/shell_test.sh" "$@"
keep_going
completions="${source_dir}/completions"

# offered_SHELL LINE: what SHELL's completion offers for the command line
# LINE, the word at its end being completed; one a line, a folder's "/" and
# a field's "=" dropped, sorted, each once.
# shellcheck disable=SC2317 # reached through offered_${shell}, called by name
tidy() { sed -e '/^$/d' -e 's|/$||' -e 's|=$||' | sort -u; }

# shellcheck disable=SC2317 # called by name: offered_${shell}
offered_bash() (
  # bash splits "FIELD=" into "FIELD", "=" and the word after it.
  local line="${1//=/ = }"
  read -ra COMP_WORDS <<<"${line}"
  [[ "${line}" == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  # shellcheck source=../../completions/taven-study
  . "${completions}/taven-study"
  _taven_study 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | tidy
)

# zsh: an interactive zsh in a pseudo terminal, the line typed and Tab;
# every match that the completion adds is written to a file.
cat >"${work}/offered.zsh" <<'EOF'
zmodload zsh/zpty || exit 3
hits="$2"
zpty shell zsh -f -i
zpty -w shell "PROMPT='' RPROMPT=''"
zpty -w shell "fpath=('$1' \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w shell "hits='${hits}'"
zpty -w shell 'compadd() {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi
  local -a matched; builtin compadd -A matched "$@"
  print -rl -- $matched >> $hits
  builtin compadd "$@"
}'
zpty -w shell "comppostfuncs=(completion_done); completion_done() { print -- '<<done>>' >> \$hits; }"
zpty -w -n shell "$3"$'\t'
for i in {1..200}; do
  [[ -f ${hits} ]] && grep -q '^<<done>>$' ${hits} && break
  sleep 0.05
done
zpty -d shell
EOF
# shellcheck disable=SC2317 # called by name: offered_${shell}
offered_zsh() {
  rm -f "${work}/hits"
  zsh -f "${work}/offered.zsh" "${completions}" "${work}/hits" "$1"
  grep -q '^<<done>>$' "${work}/hits" 2>/dev/null || echo "<<zsh completed nothing>>"
  grep -v '^<<done>>$' "${work}/hits" 2>/dev/null | tidy
}

# shellcheck disable=SC2317 # called by name: offered_${shell}
offered_fish() {
  fish --no-config -c "source '${completions}/taven-study.fish'; complete -C '$1'" | cut -f1 | tidy
}

# expect_same SHELL WHAT EXPECTED ACTUAL
expect_same() {
  [ "$3" = "$4" ] || fail "$1, $2: help lists [$(tr '\n' ' ' <<<"$3")], the completion offers [$(tr '\n' ' ' <<<"$4")]"
}

# Long options of a help text, from its "Options:" section (an example's
# continuation line also starts with blanks and an option): "-h, --help",
# "--beta B", ...
long_options() {
  sed -n '/^Options:/,/^$/p' | grep -Eo '^ +(-[a-zA-Z0-9], )?--[a-z][a-z-]*' | grep -Eo -- '--[a-z-]+' | sort
}

# The fields of --vary, from the help's "Fields (--vary FIELD=...):" section:
# "  footing_scale      every footing value ...", a name then its meaning.
vary_fields() { sed -n '/^Fields (--vary FIELD=[.][.][.]):$/,/^$/p' | grep -Eo '^  [a-z][a-z_]*  ' | tr -d ' '; }

help="$("${study}" --help)" || fail "taven-study --help exited $?"
commands="$(echo "${help}" | sed -n '/^Commands:/,/^$/p' | grep -Eo '^  [a-z][a-z-]*' | tr -d ' ' | sort)"
[ -n "${commands}" ] || fail "no commands in taven-study --help"

mkdir "${work}/files"
cd "${work}/files" || exit 1
mkdir lines
touch BASE.DAT north.dat notes.txt plot.svg route.CSV
line_files="$(printf '%s\n' BASE.DAT lines north.dat)"
# The argument of route is a route file: folders and .csv files.
route_files="$(printf '%s\n' lines route.CSV)"

for shell in bash zsh fish; do
  if ! command -v "${shell}" >/dev/null; then
    fail "${shell} is not installed (scripts/setup.sh installs it)"
    continue
  fi
  # What is offered beyond the word typed (fish offers a complete word too).
  offered() {
    local typed="${1##* }"
    "offered_${shell}" "$1" | grep -v '^-' | grep -vxF -- "${typed%=}"
  }
  offered_options() { "offered_${shell}" "$1" | grep '^--'; }

  expect_same "${shell}" commands "${commands}" "$(offered 'taven-study ')"
  expect_same "${shell}" "options" "$(echo "${help}" | long_options)" "$(offered_options 'taven-study --')"
  for command in ${commands}; do
    command_help="$("${study}" "${command}" --help)" || fail "taven-study ${command} --help exited $?"
    expect_same "${shell}" "options of ${command}" "$(echo "${command_help}" | long_options)" \
      "$(offered_options "taven-study ${command} --")"
    # Options whose values are a fixed set: "--format TEXT:{table,csv,json}".
    while read -r option values; do
      expect_same "${shell}" "values of ${command} ${option}" "$(echo "${values}" | tr '|' '\n' | sort)" \
        "$(offered "taven-study ${command} ${option} ")"
    done < <(echo "${command_help}" | sed -nE 's/^ +(-[a-z], )?(--[a-z-]+) ([a-z0-9.]+(\|[a-z0-9.]+)+)( .*)?$/\2 \3/p')
    if echo "${command_help}" | long_options | grep -qx -- --vary; then
      fields="$(echo "${command_help}" | vary_fields | sort)"
      [ -n "${fields}" ] || fail "no field names in the help of ${command} --vary"
      expect_same "${shell}" "fields of ${command} --vary" "${fields}" \
        "$(offered "taven-study ${command} BASE.DAT --vary ")"
    fi
    # The line data file argument of each command (a route file for route).
    arguments="${line_files}"
    [ "${command}" = route ] && arguments="${route_files}"
    expect_same "${shell}" "arguments of ${command}" "${arguments}" "$(offered "taven-study ${command} ")"
  done

  expect_same "${shell}" "--results" "lines" "$(offered 'taven-study run --results ')"
  expect_same "${shell}" "--plot" "$(printf '%s\n' lines plot.svg)" "$(offered 'taven-study sweep BASE.DAT --plot ')"
  expect_same "${shell}" "--beta" "" "$(offered 'taven-study run --beta ')"
  expect_same "${shell}" "a --vary value" "" "$(offered 'taven-study sweep BASE.DAT --vary footing_scale=')"
done

finish
