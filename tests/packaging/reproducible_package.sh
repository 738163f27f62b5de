#!/usr/bin/env bash
# Two packages of one commit are the same bytes: builds the Release programs
# again in a scratch folder (another path than the first build's) with the
# options of the release preset, makes the package and compares it with the
# one given. Run by CI after the release workflow.
# Usage: reproducible_package.sh SOURCE_DIR PACKAGE.deb
set -u
source_dir="$(cd "${1:?source directory}" && pwd)"
first="${2:?package}"
work="$(mktemp -d)"
trap 'rm -rf "${work}"' EXIT
build="${work}/build"
{
  cmake -S "${source_dir}" -B "${build}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVEN_WERROR=ON \
    -DBUILD_TESTING=OFF -DTAVEN_BENCH=OFF &&
    cmake --build "${build}" &&
    (cd "${build}" && cpack -G DEB -B "${work}/package")
} >"${work}/build.log" 2>&1 || { echo "FAIL: the second build failed: $(tail -20 "${work}/build.log")" >&2; exit 1; }
second="$(ls "${work}"/package/taven_*.deb)"
if ! cmp -s "${first}" "${second}"; then
  echo "FAIL: a second package of the same commit differs from $(basename "${first}")" >&2
  dpkg-deb -R "${first}" "${work}/first" && dpkg-deb -R "${second}" "${work}/second" &&
    diff -r "${work}/first" "${work}/second" >&2
  diff <(dpkg-deb -c "${first}") <(dpkg-deb -c "${second}") >&2
  exit 1
fi
echo "PASS: $(basename "${first}") built twice, the same bytes ($(sha256sum <"${first}" | cut -c1-16))"
