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
while read -r file; do
  echo "${contents}" | grep -qx "./${file}" || fail "${file} is not in the package"
done <"$(dirname "$0")/installed_files.txt"
[ "$(dpkg-deb -f "${deb}" Version)" = "$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "${build_dir}/CPackConfig.cmake")" ] ||
  fail "the package's version is not the project's"
[ "${failed}" -eq 0 ] && echo "PASS: $(basename "${deb}")"
exit "${failed}"
