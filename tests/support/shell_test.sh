# shellcheck shell=bash
# The beginning and the failures the shell tests share. A test sources it,
# with the build folder as the first argument when it runs programs:
#
#   . "$(dirname "$0")/../../support/shell_test.sh" "$@"
#
# and then has
#   source_dir  the source tree (absolute); fixtures and examples, its test
#               lines (tests/fixtures) and its sample files (examples/);
#   build_dir   the build folder given as the first argument (absolute), and
#               study, the taven-study built there (when an argument is given);
#   work        a new folder of its own, removed when the test ends;
#   fail MESSAGE    "FAIL: MESSAGE" on standard error, ending the test with
#                   status 1; after keep_going, the test is marked failed and
#                   goes on, so that one run tells every failure;
#   finish [TEXT]   ends the test: status 1 after a failure, else "PASS" (with
#                   ": TEXT") and status 0.
set -u

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck disable=SC2034 # used by the tests that source this file
fixtures="${source_dir}/tests/fixtures"
# shellcheck disable=SC2034 # used by the tests that source this file
examples="${source_dir}/examples"
if [ "$#" -gt 0 ]; then
  build_dir="$(cd "$1" && pwd)" || {
    echo "FAIL: no build folder $1" >&2
    exit 1
  }
  # shellcheck disable=SC2034 # used by the tests that source this file
  study="${build_dir}/taven-study"
fi
work="$(mktemp -d)"
trap 'rm -rf "${work}"' EXIT
failed=0
going_on=0

keep_going() { going_on=1; }

fail() {
  echo "FAIL: $*" >&2
  failed=1
  [ "${going_on}" = 1 ] || exit 1
}

finish() {
  [ "${failed}" = 0 ] || exit 1
  echo "PASS${*:+: $*}"
  exit 0
}
