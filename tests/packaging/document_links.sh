#!/usr/bin/env bash
# Every link of the installed documents under each FOLDER resolves to an
# installed file, and no document sends the reader to a path of the source
# tree or the build (build/, tests/fixtures, docs/...) as if it were there.
# Usage: document_links.sh FOLDER...; prints each problem, exits 1 on one.
set -u
failed=0
checked=0
for folder in "$@"; do
  while IFS= read -r document; do
    text="$(zcat "${document}")"
    base="$(dirname "${document}")"
    while IFS= read -r target; do
      [ -n "${target}" ] || continue
      case "${target}" in http:* | https:* | mailto:* | '#'*) continue ;; esac
      path="${target%%#*}"
      if [ ! -e "${base}/${path}" ]; then
        echo "FAIL: ${document}: the link ${target} does not resolve" >&2
        failed=1
      fi
      checked=$((checked + 1))
    done < <(echo "${text}" | grep -Eo '\]\([^) ]+\)' | sed 's/^](//; s/)$//' | sort -u)
    for stale in 'build/taven-study' './build/taven' 'PYTHONPATH=build' 'tests/fixtures' '](docs/' '](../docs/'; do
      if echo "${text}" | grep -qF -- "${stale}"; then
        echo "FAIL: ${document} names ${stale}, which is not installed:" \
          "$(echo "${text}" | grep -F -- "${stale}" | head -1)" >&2
        failed=1
      fi
    done
  done < <(find "${folder}" -name '*.md.gz')
done
if [ "${checked}" -eq 0 ]; then
  echo "FAIL: no link checked under $*" >&2
  failed=1
fi
exit "${failed}"
