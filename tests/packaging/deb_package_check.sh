#!/usr/bin/env bash
# The Debian package: made by cpack from the build (or the one given), it is
# named taven with the project's version, depends on ncurses and the C++
# runtime, holds every file of installed_files.txt under /usr, describes
# every command of taven-study, and lintian finds no error and no warning in
# it. From a hardened build (the Release build where dpkg-buildflags is),
# its programs are PIE, with RELRO and BIND_NOW, the stack protector and
# fortified functions. Installs nothing.
# Usage: deb_package_check.sh BUILD_DIR SOURCE_DIR CMAKE [PACKAGE.deb]
# With TAVEN_REQUIRE_LINTIAN=1 (CI) a missing lintian is a failure; without,
# the lintian check is skipped when lintian is not installed.
. "$(dirname "$0")/../support/shell_test.sh" "$@"
keep_going
cmake_command="${3:-cmake}"
deb="${4:-}"
if [ -z "${deb}" ]; then
  cpack="$(dirname "${cmake_command}")/cpack"
  [ -x "${cpack}" ] || cpack=cpack
  "${cpack}" -G DEB --config "${build_dir}/CPackConfig.cmake" -B "${work}" >"${work}/cpack.log" 2>&1 ||
    { echo "FAIL: cpack failed: $(cat "${work}/cpack.log")" >&2; exit 1; }
  debs=("${work}"/taven_*.deb)
  deb="${debs[0]}"
fi
[ -f "${deb}" ] || { echo "FAIL: no package ${deb}" >&2; exit 1; }
[ "$(dpkg-deb -f "${deb}" Package)" = taven ] || fail "the package is not named taven"
[ -n "$(dpkg-deb -f "${deb}" Version)" ] || fail "the package has no version"
depends="$(dpkg-deb -f "${deb}" Depends)"
for library in libncurses libtinfo libstdc++6 libc6; do
  echo "${depends}" | grep -q "${library}" || fail "no dependency on ${library}: ${depends}"
done
# The plot renderer is loaded only for a PNG or PDF plot: recommended, not
# depended on.
if grep -q '^TAVEN_PLOT_RENDERING_FOUND' "${build_dir}/CMakeCache.txt" ||
  grep -q 'TAVEN_HAVE_PLOT_RENDERING' "${build_dir}/build.ninja" 2>/dev/null; then
  recommends="$(dpkg-deb -f "${deb}" Recommends)"
  for library in librsvg2-2 libcairo2; do
    echo "${recommends}" | grep -q "${library}" || fail "taven does not recommend ${library}: ${recommends}"
    echo "${depends}" | grep -q "${library}" && fail "taven depends on ${library}, which it loads only for a plot"
  done
fi
contents="$(dpkg-deb -c "${deb}" | awk '{print $6}')"
while read -r file; do
  echo "${contents}" | grep -qx "./${file}" || fail "${file} is not in the package"
done <"$(dirname "$0")/installed_files.txt"
[ "$(dpkg-deb -f "${deb}" Version)" = "$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "${build_dir}/CPackConfig.cmake")" ] ||
  fail "the package's version is not the project's"

# The description names each command of taven-study.
description="$(dpkg-deb -f "${deb}" Description)"
commands="$("${build_dir}/taven-study" --help | sed -n '/^Commands:/,/^$/p' | grep -Eo '^  [a-z][a-z-]*')"
[ -n "${commands}" ] || fail "no commands in taven-study --help"
for command in ${commands}; do
  echo "${description}" | grep -Eq "\b${command}\b" || fail "the Description does not name ${command}"
done

if command -v lintian >/dev/null; then
  # An error or a warning fails; information tags (I:) are shown only.
  lintian --fail-on error,warning "${deb}" >"${work}/lintian.log" 2>&1
  lintian_status=$?
  if [ "${lintian_status}" -ne 0 ] || grep -Eq '^[EW]: ' "${work}/lintian.log"; then
    fail "lintian (status ${lintian_status}): $(grep -v 'running with root privileges' "${work}/lintian.log")"
  fi
elif [ "${TAVEN_REQUIRE_LINTIAN:-0}" = 1 ]; then
  fail "lintian is not installed (scripts/setup.sh installs it with TAVEN_SETUP_PACKAGE_CHECKS=1)"
else
  echo "lintian is not installed: the package was not checked with it"
fi

if grep -q '^TAVEN_HARDENED:INTERNAL=ON$' "${build_dir}/CMakeCache.txt"; then
  dpkg-deb -x "${deb}" "${work}/unpacked"
  for program in taven taven16 taven-study; do
    binary="${work}/unpacked/usr/bin/${program}"
    dynamic="$(readelf -dW "${binary}")"
    symbols="$(readelf --dyn-syms -W "${binary}")"
    readelf -hW "${binary}" | grep -Eq 'Type: +DYN' && echo "${dynamic}" | grep -q 'FLAGS_1.*PIE' ||
      fail "${program} is not a position-independent executable"
    readelf -lW "${binary}" | grep -q GNU_RELRO || fail "${program} has no RELRO"
    echo "${dynamic}" | grep -Eq 'BIND_NOW|FLAGS_1.* NOW' || fail "${program} is not bound now"
    echo "${symbols}" | grep -q '__stack_chk_fail' || fail "${program} has no stack protector"
    echo "${symbols}" | grep -Eq '__[a-z]+_chk\b' || fail "${program} calls no fortified function"
  done
fi

# With the Python module, a second package beside it: python3-taven, the
# module and its stubs where Debian's python3 finds them, depending on the
# C++ runtime and on the Python it was built for.
if grep -q '^TAVEN_PYTHON:BOOL=ON$' "${build_dir}/CMakeCache.txt"; then
  python_debs=("$(dirname "${deb}")"/python3-taven_*.deb)
  python_deb="${python_debs[0]}"
  if [ ! -f "${python_deb}" ]; then
    fail "no python3-taven package beside ${deb}"
  else
    [ "$(dpkg-deb -f "${python_deb}" Package)" = python3-taven ] || fail "the module's package is not python3-taven"
    [ "$(dpkg-deb -f "${python_deb}" Version)" = "$(dpkg-deb -f "${deb}" Version)" ] ||
      fail "python3-taven's version is not taven's"
    python_depends="$(dpkg-deb -f "${python_deb}" Depends)"
    for library in 'python3 (>= ' 'python3 (<< ' libstdc++6 libc6; do
      echo "${python_depends}" | grep -qF "${library}" || fail "python3-taven does not depend on ${library}: ${python_depends}"
    done
    python_recommends="$(dpkg-deb -f "${python_deb}" Recommends)"
    for package in python3-pandas python3-matplotlib; do
      echo "${python_recommends}" | grep -qF "${package}" ||
        fail "python3-taven does not recommend ${package}: ${python_recommends}"
    done
    python_contents="$(dpkg-deb -c "${python_deb}" | awk '{print $6}')"
    while read -r file; do
      echo "${python_contents}" | grep -qx "./${file}" || fail "${file} is not in python3-taven"
    done <"$(dirname "$0")/installed_python_files.txt"
    echo "${python_contents}" | grep -Eqx './usr/lib/python3/dist-packages/taven\.cpython-[^/]*\.so' ||
      fail "python3-taven holds no module in usr/lib/python3/dist-packages"
    echo "${python_contents}" | grep -qx './usr/lib/python3/dist-packages/taven.pyi' ||
      fail "python3-taven holds no taven.pyi"
    echo "${contents}" | grep -q 'dist-packages' && fail "the taven package holds the Python module"
    if command -v lintian >/dev/null; then
      lintian --fail-on error,warning "${python_deb}" >"${work}/lintian-python.log" 2>&1
      lintian_status=$?
      if [ "${lintian_status}" -ne 0 ] || grep -Eq '^[EW]: ' "${work}/lintian-python.log"; then
        fail "lintian on python3-taven (status ${lintian_status}): $(grep -v 'running with root privileges' "${work}/lintian-python.log")"
      fi
    fi
  fi
fi
finish "$(basename "${deb}")"
