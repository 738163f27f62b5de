#!/usr/bin/env bash
# The manual pages render without a warning, with groff and with man; the
# page of taven-study names every command, option and --vary field that
# taven-study's help lists, and taven's page (taven16's too) its --help and
# --version.
. "$(dirname "$0")/../support/shell_test.sh" "$@"
keep_going
pages="${source_dir}/docs/man"

for page in "${pages}"/*.[1-9]; do
  name="$(basename "${page}")"
  if ! groff -man -Tutf8 -ww -z "${page}" 2>"${work}/groff.err"; then
    fail "groff failed on ${name}"
  fi
  [ -s "${work}/groff.err" ] && fail "groff warns on ${name}: $(cat "${work}/groff.err")"
  if command -v man >/dev/null; then
    MANWIDTH=80 LC_ALL=C.UTF-8 man -l "${page}" >"${work}/page.txt" 2>"${work}/man.err" ||
      fail "man -l failed on ${name}"
    [ -s "${work}/man.err" ] && fail "man -l warns on ${name}: $(cat "${work}/man.err")"
    grep -q '^NAME' "${work}/page.txt" || fail "${name} has no NAME section"
  else
    fail "man is not installed (scripts/setup.sh installs man-db)"
  fi
done

# The words of a page as printed, hyphens as typed.
page_text() { MANWIDTH=200 LC_ALL=C.UTF-8 man -l "${pages}/$1" 2>/dev/null | sed 's/\xe2\x80\x90/-/g'; }

# The long options of a help text, from its "Options:" section; the fields
# of --vary, from its "Fields (--vary FIELD=...):" section.
long_options() { sed -n '/^Options:/,/^$/p' | grep -Eo '^ +(-[a-zA-Z0-9], )?--[a-z][a-z-]*' | grep -Eo -- '--[a-z-]+'; }
vary_fields() { sed -n '/^Fields (--vary FIELD=[.][.][.]):$/,/^$/p' | grep -Eo '^  [a-z][a-z_]*  ' | tr -d ' '; }

study_page="$(page_text taven-study.1)"
commands="$("${study}" --help | sed -n '/^Commands:/,/^$/p' | grep -Eo '^  [a-z][a-z-]*' | tr -d ' ')"
[ -n "${commands}" ] || fail "no commands in taven-study --help"
for command in ${commands}; do
  echo "${study_page}" | grep -Eq "taven-study ${command}\b" || fail "taven-study.1 lacks the command ${command}"
  command_help="$("${study}" "${command}" --help)"
  options="$(echo "${command_help}" | long_options)"
  [ -n "${options}" ] || fail "no options in taven-study ${command} --help"
  for option in ${options}; do
    echo "${study_page}" | grep -q -- "${option}" || fail "taven-study.1 lacks ${command} ${option}"
  done
  fields="$(echo "${command_help}" | vary_fields)"
  if echo "${options}" | grep -qx -- --vary; then
    [ -n "${fields}" ] || fail "no field names in the help of ${command} --vary"
  fi
  for field in ${fields}; do
    echo "${study_page}" | grep -Eq "\b${field}\b" || fail "taven-study.1 lacks the field ${field}"
  done
done
# What the page says of the formats and the plots is what the commands take:
# each choice list of --format is the one the help gives, and every plot
# name may be SVG, PNG or PDF.
formats="$("${study}" run --help | grep -Eo -- '--format [a-z|]+' | head -1)"
while read -r said; do
  [ "${said}" = "${formats}" ] || fail "taven-study.1 says '${said}'; the commands take '${formats}'"
done < <(echo "${study_page}" | grep -Eo -- '--format [a-z]+(\|[a-z]+)+')
echo "${study_page}" | grep -Eq -- '--plot FILE\.svg( |$)' &&
  fail "taven-study.1 names an SVG plot only; every --plot takes .png and .pdf too"
echo "${study_page}" | grep -q 'for a browser' && fail "taven-study.1 says plots are for a browser"

# Every example of the page runs as written.
bash "$(dirname "$0")/man_page_examples.sh" "${pages}/taven-study.1" "${build_dir}" \
  "${source_dir}/examples" || fail "the examples of taven-study.1"

for option in --help --version; do
  page_text taven.1 | grep -q -- "${option}" || fail "taven.1 lacks ${option}"
done
# The page of the line data file is named by the programs' pages.
for page in taven.1 taven-study.1; do
  page_text "${page}" | grep -q 'taven-line-data(5)' || fail "${page} does not name taven-line-data(5)"
done

finish
