#!/usr/bin/env bash
# The Debian package: made by cpack from the build (or the one given), it is
# named taven with the project's version, depends on ncurses and the C++
# runtime, and holds the programs, manual pages, documents and completion
# under /usr. Installs nothing.
# Usage: deb_package_check.sh BUILD_DIR SOURCE_DIR CMAKE [PACKAGE.deb]
set -u
build_dir="$(cd "${1:?build directory}" && pwd)"
cmake_command="${3:-cmake}"
deb="${4:-}"
work="$(mktemp -d)"
trap 'rm -rf "${work}"' EXIT
if [ -z "${deb}" ]; then
  cpack="$(dirname "${cmake_command}")/cpack"
  [ -x "${cpack}" ] || cpack=cpack
  "${cpack}" -G DEB --config "${build_dir}/CPackConfig.cmake" -B "${work}" >"${work}/cpack.log" 2>&1 ||
    { echo "FAIL: cpack failed: $(cat "${work}/cpack.log")" >&2; exit 1; }
  deb="$(ls "${work}"/taven_*.deb 2>/dev/null | head -1)"
fi
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
[ -f "${deb}" ] || { echo "FAIL: no package ${deb}" >&2; exit 1; }
[ "$(dpkg-deb -f "${deb}" Package)" = taven ] || fail "the package is not named taven"
[ -n "$(dpkg-deb -f "${deb}" Version)" ] || fail "the package has no version"
depends="$(dpkg-deb -f "${deb}" Depends)"
for library in libncurses libtinfo libstdc++6 libc6; do
  echo "${depends}" | grep -q "${library}" || fail "no dependency on ${library}: ${depends}"
done
contents="$(dpkg-deb -c "${deb}" | awk '{print $6}')"
for file in usr/bin/taven usr/bin/taven16 usr/bin/taven-study usr/share/man/man1/taven.1.gz \
  usr/share/man/man1/taven16.1.gz usr/share/man/man1/taven-study.1.gz usr/share/doc/taven/README.md \
  usr/share/doc/taven/method.md usr/share/doc/taven/errors.md \
  usr/share/bash-completion/completions/taven-study; do
  echo "${contents}" | grep -qx "./${file}" || fail "${file} is not in the package"
done
[ "$(dpkg-deb -f "${deb}" Version)" = "$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "${build_dir}/CPackConfig.cmake")" ] ||
  fail "the package's version is not the project's"
# With the Python module, a second package beside it: python3-taven, the
# module and its stubs where Debian's python3 finds them, depending on the
# C++ runtime and on the Python it was built for.
if grep -q '^TAVEN_PYTHON:BOOL=ON$' "${build_dir}/CMakeCache.txt"; then
  python_deb="$(ls "$(dirname "${deb}")"/python3-taven_*.deb 2>/dev/null | head -1)"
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
    python_contents="$(dpkg-deb -c "${python_deb}" | awk '{print $6}')"
    echo "${python_contents}" | grep -Eqx './usr/lib/python3/dist-packages/taven\.cpython-[^/]*\.so' ||
      fail "python3-taven holds no module in usr/lib/python3/dist-packages"
    echo "${python_contents}" | grep -qx './usr/lib/python3/dist-packages/taven.pyi' ||
      fail "python3-taven holds no taven.pyi"
    echo "${contents}" | grep -q 'dist-packages' && fail "the taven package holds the Python module"
  fi
fi
[ "${failed}" -eq 0 ] && echo "PASS: $(basename "${deb}")"
exit "${failed}"
