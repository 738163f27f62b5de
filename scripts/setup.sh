#!/usr/bin/env bash
# Installs what building and testing taven needs, when it is missing (Debian).
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
# groff and man-db check the manual pages; dpkg-dev and file let CPack find
# the Debian package's dependencies (and dpkg-dev gives the distribution's
# hardening flags); zsh and fish check taven-study's completions for them;
# librsvg and cairo render taven-study's PNG and PDF plots, and the DejaVu
# fonts are the ones its plots measure; the style check
# (scripts/check_style.sh) runs clang-format, clang-tidy and shellcheck.
for pkg in g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux \
  libcli11-dev groff-base man-db dpkg-dev file git zsh fish librsvg2-dev libcairo2-dev \
  fonts-dejavu-core clang-format clang-tidy shellcheck; do
  have_pkg "${pkg}" || need+=("${pkg}")
done
# The taven-study plot tests parse the SVG files with python3's XML parser.
command -v python3 >/dev/null 2>&1 || need+=(python3)
# CI checks the Debian package with lintian.
if [ "${TAVEN_SETUP_PACKAGE_CHECKS:-0}" = 1 ]; then
  have_pkg lintian || need+=(lintian)
fi
# The Python module (pybind11) for Debian's python3, its pytest suite,
# pandas for its data frames (the module works without it; the tests try
# both), matplotlib for the notebook's plot, dask.distributed for the
# cluster study, and nbconvert with the ipykernel kernel to run the notebook.
for pkg in python3 python3-dev pybind11-dev python3-pytest python3-pandas python3-matplotlib \
  python3-distributed python3-nbconvert jupyter-nbconvert python3-ipykernel; do
  have_pkg "${pkg}" || need+=("${pkg}")
done
if [ "${TAVEN_SETUP_SANITIZERS:-0}" = 1 ]; then
  for pkg in clang libclang-rt-14-dev; do have_pkg "${pkg}" || need+=("${pkg}"); done
fi
if [ "${#need[@]}" -gt 0 ]; then
  echo "setup: installing ${need[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  ${sudo} apt-get update -qq
  DEBIAN_FRONTEND=noninteractive ${sudo} apt-get install -y -qq "${need[@]}" >/dev/null
  echo "setup: installed ${need[*]}"
else
  echo "setup: nothing was missing"
fi
