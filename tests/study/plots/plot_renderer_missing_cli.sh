#!/usr/bin/env bash
# Where librsvg and cairo cannot be loaded (the taven package only
# recommends them), a PNG or PDF plot is refused before any work, in words
# that say what is missing and what to do, and nothing is written; an SVG
# plot is drawn as ever.
set -u
build_dir="$(cd "${1:?build directory}" && pwd)"
source_dir="$(cd "$(dirname "$0")/../../.." && pwd)"
preload="${build_dir}/libtaven_file_failure_preload.so"
work="$(mktemp -d)"
trap 'rm -rf "${work}"' EXIT
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}
[ -f "${preload}" ] || { echo "FAIL: missing ${preload}" >&2; exit 1; }
if "${build_dir}/taven-study" sweep "${source_dir}/examples/BASE.DAT" --vary footing_scale=1:1:1 \
  --plot "${work}/built.png" 2>&1 >/dev/null | grep -q 'built without librsvg'; then
  echo "PASS: this taven-study renders no PNG or PDF plot"
  exit 0
fi
without_renderer() {
  env TAVEN_TEST_FAIL=no-renderer LD_PRELOAD="${preload}" \
    ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 "$@"
}
for plot in sweep.png sweep.pdf; do
  without_renderer "${build_dir}/taven-study" sweep "${source_dir}/examples/BASE.DAT" \
    --vary footing_scale=0.5:1:0.5 --plot "${work}/${plot}" >"${work}/out" 2>"${work}/err"
  status=$?
  [ "${status}" -eq 2 ] || fail "${plot}: exit status ${status}, not 2"
  [ -s "${work}/out" ] && fail "${plot}: rows were computed before the refusal"
  grep -qF "librsvg and cairo, which render PNG and PDF plots, cannot be loaded" "${work}/err" &&
    grep -qF "install them (on Debian librsvg2-2 and libcairo2" "${work}/err" &&
    grep -qF "or write an SVG plot (--plot NAME.svg) instead" "${work}/err" ||
    fail "${plot}: the message says not what is missing: $(cat "${work}/err")"
  [ -e "${work}/${plot}" ] && fail "${plot} was written"
done
without_renderer "${build_dir}/taven-study" sweep "${source_dir}/examples/BASE.DAT" \
  --vary footing_scale=0.5:1:0.5 --plot "${work}/sweep.svg" >/dev/null 2>"${work}/err" ||
  fail "an SVG plot without the renderer: $(cat "${work}/err")"
grep -q '<svg' "${work}/sweep.svg" 2>/dev/null || fail "no SVG plot written"
[ "${failed}" -eq 0 ] && echo PASS
exit "${failed}"
