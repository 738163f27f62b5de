#!/usr/bin/env bash
# The packages installed on this machine (as root, by CI): dpkg -i of taven
# and, beside it, python3-taven; then from the installed files only: the
# file format's manual page, the installed programs on the installed sample
# lines (the figures that the build gives for the same files), every example
# of taven-study's installed page, every link of the installed documents,
# and the installed module with its installed notebook; and dpkg -r, after
# which none of their files is left. Refuses to touch a machine that has
# taven installed already.
# Usage: installed_package.sh BUILD_DIR SOURCE_DIR PACKAGE.deb
. "$(dirname "$0")/../support/shell_test.sh" "$@"
keep_going
deb="${3:?package}"
for package in taven python3-taven; do
  if dpkg-query -W -f='${Status}' "${package}" 2>/dev/null | grep -q installed; then
    echo "FAIL: ${package} is installed on this machine already; not touching it" >&2
    exit 1
  fi
done
[ "$(id -u)" -eq 0 ] || { echo "FAIL: dpkg -i needs root" >&2; exit 1; }

python_deb=""
for candidate in "$(dirname "${deb}")"/python3-taven_*.deb; do
  [ -f "${candidate}" ] && python_deb="${candidate}" && break
done
packages=("${deb}")
[ -n "${python_deb}" ] && packages+=("${python_deb}")
dpkg -i "${packages[@]}" >"${work}/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "${work}/dpkg.log")"
MANWIDTH=80 man 5 taven-line-data >"${work}/page" 2>&1 || fail "man 5 taven-line-data: $(cat "${work}/page")"
grep -q '^NAME' "${work}/page" && grep -q '/usr/share/doc/taven/examples' "${work}/page" ||
  fail "man 5 taven-line-data is not the page of the line data file"
for program in taven taven16 taven-study; do
  [ "$(command -v "${program}")" = "/usr/bin/${program}" ] || fail "${program} is not installed in /usr/bin"
done
(cd /usr/share/doc/taven && /usr/bin/taven-study run examples) >"${work}/installed" 2>&1 ||
  fail "taven-study run on the installed examples: $(cat "${work}/installed")"
(cd "${source_dir}" && "${build_dir}/taven-study" run examples) >"${work}/built" 2>&1
cmp -s "${work}/built" "${work}/installed" ||
  fail "the installed examples give other figures: $(diff "${work}/built" "${work}/installed")"

# The manual page's examples, with the installed program on the installed
# samples; the documents' links where they are installed.
bash "${source_dir}/tests/packaging/man_page_examples.sh" /usr/share/man/man1/taven-study.1.gz \
  /usr/bin /usr/share/doc/taven/examples || fail "the examples of the installed taven-study(1)"
doc_folders=(/usr/share/doc/taven)
[ -n "${python_deb}" ] && doc_folders+=(/usr/share/doc/python3-taven)
bash "${source_dir}/tests/packaging/document_links.sh" "${doc_folders[@]}" ||
  fail "the installed documents' links"

# The installed module, from no folder of the build, and its notebook run
# beside a copy of the installed samples.
if [ -n "${python_deb}" ]; then
  (cd "${work}" && env -u PYTHONPATH /usr/bin/python3 -c '
import taven
assert taven.__file__.startswith("/usr/lib/python3/dist-packages/"), taven.__file__
print(taven.run("/usr/share/doc/taven/examples/BASE.DAT").total_km)') >"${work}/module" 2>&1 ||
    fail "the installed module: $(cat "${work}/module")"
  [ "$(cat "${work}/module")" = "3.867" ] || fail "the installed module gives $(cat "${work}/module")"
  if command -v jupyter-nbconvert >/dev/null; then
    mkdir "${work}/notebook"
    cp /usr/share/doc/taven/examples/* /usr/share/doc/python3-taven/examples/* "${work}/notebook/"
    (cd "${work}/notebook" && env -u PYTHONPATH jupyter-nbconvert --to notebook --execute \
      --output executed.ipynb taven_study.ipynb) >"${work}/notebook.log" 2>&1 ||
      fail "the installed notebook: $(tail -20 "${work}/notebook.log")"
  fi
fi

removed=(taven)
[ -n "${python_deb}" ] && removed=(python3-taven taven)
dpkg -r "${removed[@]}" >"${work}/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "${work}/dpkg.log")"
for package in "${removed[@]}"; do
  dpkg-query -W -f='${Status}' "${package}" 2>/dev/null | grep -Eq 'installed|config-files' &&
    fail "dpkg -r left ${package}: $(dpkg-query -W -f='${Status}' "${package}")"
done
while read -r path; do
  path="/${path#./}"
  [ -e "${path}" ] || [ -L "${path}" ] || continue
  # Folders that other packages hold or share (/usr/share/man/man1, ...) stay.
  if [ -d "${path}" ] && { [ -n "$(ls -A "${path}")" ] || dpkg -S "${path%/}" >/dev/null 2>&1; }; then
    continue
  fi
  fail "dpkg -r left ${path}"
done < <(for package in "${packages[@]}"; do dpkg-deb -c "${package}"; done | awk '{print $6}')

finish "${packages[*]##*/} installed, used and removed"
