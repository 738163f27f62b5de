#!/usr/bin/env bash
# cmake --install into a scratch prefix gives every file of
# installed_files.txt (the programs, the manual pages, the documents, the
# sample lines and the completions); the programs run from there, each page
# names the files of this installation, and each shell finds its completion.
. "$(dirname "$0")/../support/shell_test.sh" "$@"
keep_going
cmake_command="${3:-cmake}"
prefix="${work}/prefix"

"${cmake_command}" --install "${build_dir}" --prefix "${prefix}" >"${work}/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "${work}/install.log")"

for program in taven taven16 taven-study; do
  [ -x "${prefix}/bin/${program}" ] || fail "bin/${program} is not installed"
done
while read -r file; do
  [ -f "${prefix}/${file}" ] || fail "${file} is not installed"
done < <(sed 's|^usr/||' "$(dirname "$0")/installed_files.txt")

# Each page is found by man under the prefix, taven16's being taven's.
for page in taven taven16 taven-study; do
  MANWIDTH=80 man -M "${prefix}/share/man" "${page}" 2>/dev/null | grep -q '^NAME' ||
    fail "man ${page} finds no page"
done
MANWIDTH=80 man -M "${prefix}/share/man" taven16 2>/dev/null | grep -q 'taven, taven16' ||
  fail "taven16's page is not taven's"
MANWIDTH=80 man -M "${prefix}/share/man" 5 taven-line-data 2>/dev/null | grep -q '^NAME' ||
  fail "man 5 taven-line-data finds no page"
# The files each page names are those of this installation, and are there.
for page in "${prefix}"/share/man/man*/*.gz; do
  named="$(zcat "${page}" | sed -n '/^\.SH FILES/,/^\.SH /s/^\.I //p' | sed 's/\\-/-/g' | grep '^/')"
  for path in ${named}; do
    case "${path}" in
      */doc/python3-taven/*)
        # The Python module's documents, installed with the module.
        if grep -q '^TAVEN_PYTHON:BOOL=ON$' "${build_dir}/CMakeCache.txt"; then
          [ -e "${path}" ] || fail "$(basename "${page}") names ${path}, which is not installed"
        fi ;;
      "${prefix}"/*) [ -e "${path}" ] || fail "$(basename "${page}") names ${path}, which is not installed" ;;
      *) fail "$(basename "${page}") names ${path}, outside the prefix" ;;
    esac
  done
done

# The documents' links resolve where they are installed.
bash "$(dirname "$0")/document_links.sh" "${prefix}/share/doc" || fail "the installed documents' links"

[ "$("${prefix}/bin/taven" --version | head -1)" = "taven 1.7" ] || fail "installed taven --version"
[ "$("${prefix}/bin/taven16" --version | head -1)" = "taven16 1.6" ] || fail "installed taven16 --version"
[ "$("${prefix}/bin/taven-study" --version | head -1)" = "taven-study 1.7" ] ||
  fail "installed taven-study --version"
bash -c ". '${prefix}/share/bash-completion/completions/taven-study' && complete -p taven-study" \
  >/dev/null 2>&1 || fail "the installed bash completion does not register for taven-study"
# zsh and fish find the installed completions where they look for those of
# installed programs (fpath, XDG_DATA_DIRS).
zsh -f -c "fpath=('${prefix}/share/zsh/vendor-completions' \$fpath); autoload -Uz compinit
  compinit -u -D; [[ \${_comps[taven-study]} == _taven-study ]]" ||
  fail "zsh does not find the installed completion of taven-study"
mkdir "${work}/home"
HOME="${work}/home" XDG_CONFIG_HOME="${work}/home" PATH="${prefix}/bin:${PATH}" \
  XDG_DATA_DIRS="${prefix}/share" fish -c "complete -C 'taven-study '" 2>/dev/null | cut -f1 |
  grep -qx sensitivity || fail "fish does not find the installed completion of taven-study"

# The Python module, when the build has it: under the site directory of its
# Python below the prefix, with its stubs, and it imports and runs from there.
python="$(sed -n 's/^Python3_EXECUTABLE:[A-Z]*=//p' "${build_dir}/CMakeCache.txt")"
if grep -q '^TAVEN_PYTHON:BOOL=ON$' "${build_dir}/CMakeCache.txt"; then
  site="$(find "${prefix}/lib" -name 'taven.*.so' -printf '%h\n' 2>/dev/null | head -1)"
  if [ -z "${site}" ]; then
    fail "the Python module is not installed under ${prefix}/lib"
  else
    expected="$("${python}" "$(dirname "$0")/../../cmake/python_site_dir.py" "${prefix}")"
    [ "${site}" = "${prefix}/${expected}" ] || fail "the module is in ${site}, not ${prefix}/${expected}"
    [ -f "${site}/taven.pyi" ] || fail "no taven.pyi beside the module"
    while read -r file; do
      case "${file}" in usr/lib/*) continue ;; esac
      [ -f "${prefix}/${file#usr/}" ] || fail "${file} is not installed"
    done <"$(dirname "$0")/installed_python_files.txt"
    module="$(cd "${work}" && PYTHONPATH="${site}" "${python}" -c 'import taven; print(taven.__file__)')"
    case "${module}" in
      "${site}"/*) ;;
      *) fail "the installed module does not import from ${site}: ${module}" ;;
    esac
    base="$(cd "$(dirname "$0")/../fixtures" && pwd)/BASE.DAT"
    total="$(cd "${work}" && PYTHONPATH="${site}" "${python}" -c 'import sys, taven; print(taven.run(sys.argv[1]).printed["total_km"])' "${base}")"
    [ "${total}" = 3.867 ] || fail "the installed module computes the base case as ${total}"
  fi
fi

finish
