#!/usr/bin/env bash
# The house rules a machine keeps, run before committing and by CI:
# - every C++ file as clang-format lays it out (.clang-format);
# - no shellcheck finding in the project's shell scripts (.shellcheckrc);
# - no clang-tidy finding of .clang-tidy's checks in the sources of the dev
#   preset's compile database (configured here when it is not there yet).
# Each part runs and reports; the check fails when any part finds anything.
# Usage: scripts/check_style.sh [--no-tidy]; TAVEN_TIDY_JOBS sets how many
# clang-tidy processes run at once (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."

run_tidy=1
for argument in "$@"; do
  case "${argument}" in
    --no-tidy) run_tidy=0 ;;
    *)
      echo "usage: scripts/check_style.sh [--no-tidy]" >&2
      exit 2
      ;;
  esac
done
for tool in clang-format shellcheck clang-tidy; do
  if ! command -v "${tool}" >/dev/null; then
    echo "check_style: ${tool} is missing (scripts/setup.sh installs it)" >&2
    exit 2
  fi
done

# The files of the tree: tracked ones and new ones git does not ignore.
tree_files() {
  git ls-files --cached --others --exclude-standard -- "$@" | while IFS= read -r file; do
    [ -f "${file}" ] && printf '%s\n' "${file}"
  done
}

failed=0

mapfile -t cpp_files < <(tree_files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${cpp_files[@]}"; then
  echo "check_style: clang-format would change the files above (clang-format -i FILE)" >&2
  failed=1
fi

# Every script run by bash: the *.sh files, CI's script and the bash
# completion.
mapfile -t shell_files < <(tree_files '*.sh' .ci/run completions/taven-study)
if ! shellcheck --shell=bash "${shell_files[@]}"; then
  echo "check_style: shellcheck findings above" >&2
  failed=1
fi

if [ "${run_tidy}" = 1 ]; then
  database=build-dev/compile_commands.json
  if [ ! -f "${database}" ]; then
    cmake --preset dev >/dev/null
  fi
  # The sources outside tests/ and bench/ that the database compiles (the
  # Python module's only where it is built).
  mapfile -t tidy_files < <(tree_files '*.cpp' | grep -v -E '^(tests|bench)/' |
    while IFS= read -r file; do
      grep -q "\"file\": \"${PWD}/${file}\"" "${database}" && printf '%s\n' "${file}"
    done)
  # clang-tidy on one file, its findings printed at once (without the counts
  # clang-tidy adds to every file's findings, which say nothing more), so
  # that files checked side by side do not mix their lines. It runs in the
  # shells xargs starts.
  # shellcheck disable=SC2317 # called through xargs, not in this shell
  tidy_one() {
    local findings status=0
    findings="$(clang-tidy -p build-dev --quiet "$1" 2>&1)" || status=$?
    grep -v -E '^[0-9]+ warnings? (generated|treated as errors)\.$' <<<"${findings}" || true
    return "${status}"
  }
  export -f tidy_one
  # shellcheck disable=SC2016 # $1 is the argument of the shell xargs starts
  if ! printf '%s\n' "${tidy_files[@]}" |
    xargs -P "${TAVEN_TIDY_JOBS:-$(nproc)}" -n 1 bash -c 'tidy_one "$1"' tidy_one; then
    echo "check_style: clang-tidy findings above" >&2
    failed=1
  fi
fi

if [ "${failed}" = 0 ]; then
  parts="clang-format and shellcheck"
  [ "${run_tidy}" = 1 ] && parts="clang-format, shellcheck and clang-tidy"
  echo "check_style: ${parts} found nothing"
fi
exit "${failed}"
