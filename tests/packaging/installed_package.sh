#!/usr/bin/env bash
# The package installed on this machine (as root, by CI): dpkg -i, then the
# file format's manual page, the installed programs on the installed sample
# lines (the figures that the build gives for the same files), and dpkg -r,
# after which none of its files is left. Refuses to touch a machine that has
# taven installed already.
# Usage: installed_package.sh BUILD_DIR SOURCE_DIR PACKAGE.deb
. "$(dirname "$0")/../support/shell_test.sh" "$@"
keep_going
deb="${3:?package}"
if dpkg-query -W -f='${Status}' taven 2>/dev/null | grep -q installed; then
  echo "FAIL: taven is installed on this machine already; not touching it" >&2
  exit 1
fi
[ "$(id -u)" -eq 0 ] || { echo "FAIL: dpkg -i needs root" >&2; exit 1; }

dpkg -i "${deb}" >"${work}/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "${work}/dpkg.log")"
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

dpkg -r taven >"${work}/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "${work}/dpkg.log")"
dpkg-query -W -f='${Status}' taven 2>/dev/null | grep -Eq 'installed|config-files' &&
  fail "dpkg -r left taven: $(dpkg-query -W -f='${Status}' taven)"
while read -r path; do
  path="/${path#./}"
  [ -e "${path}" ] || [ -L "${path}" ] || continue
  # Folders that other packages hold or share (/usr/share/man/man1, ...) stay.
  if [ -d "${path}" ] && { [ -n "$(ls -A "${path}")" ] || dpkg -S "${path%/}" >/dev/null 2>&1; }; then
    continue
  fi
  fail "dpkg -r left ${path}"
done < <(dpkg-deb -c "${deb}" | awk '{print $6}')

finish "$(basename "${deb}") installed, used and removed"
