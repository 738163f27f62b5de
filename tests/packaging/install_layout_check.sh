#!/usr/bin/env bash
# cmake --install into a scratch prefix gives the programs, the manual
# pages, the documentation and the bash completion, and the installed
# programs run from there.
set -u
build_dir="$(cd "${1:?build directory}" && pwd)"
cmake_command="${3:-cmake}"
work="$(mktemp -d)"
trap 'rm -rf "${work}"' EXIT
prefix="${work}/prefix"
failed=0

fail() {
  echo "FAIL: $*" >&2
  failed=1
}

"${cmake_command}" --install "${build_dir}" --prefix "${prefix}" >"${work}/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "${work}/install.log")"

for program in taven taven16 taven-study; do
  [ -x "${prefix}/bin/${program}" ] || fail "bin/${program} is not installed"
done
for file in share/man/man1/taven.1.gz share/man/man1/taven16.1.gz share/man/man1/taven-study.1.gz \
  share/doc/taven/README.md share/doc/taven/method.md share/doc/taven/errors.md \
  share/doc/taven/python.md \
  share/bash-completion/completions/taven-study; do
  [ -f "${prefix}/${file}" ] || fail "${file} is not installed"
done

# Each page is found by man under the prefix, taven16's being taven's.
for page in taven taven16 taven-study; do
  MANWIDTH=80 man -M "${prefix}/share/man" "${page}" 2>/dev/null | grep -q '^NAME' ||
    fail "man ${page} finds no page"
done
MANWIDTH=80 man -M "${prefix}/share/man" taven16 2>/dev/null | grep -q 'taven, taven16' ||
  fail "taven16's page is not taven's"

[ "$("${prefix}/bin/taven" --version)" = "taven 1.7" ] || fail "installed taven --version"
[ "$("${prefix}/bin/taven16" --version)" = "taven16 1.6" ] || fail "installed taven16 --version"
"${prefix}/bin/taven-study" --version | grep -q '^taven-study ' || fail "installed taven-study --version"
bash -c ". '${prefix}/share/bash-completion/completions/taven-study' && complete -p taven-study" \
  >/dev/null 2>&1 || fail "the installed completion does not register for taven-study"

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

[ "${failed}" -eq 0 ] && echo PASS
exit "${failed}"
