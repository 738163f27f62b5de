"""Print where, under an install prefix, this Python finds modules.

Usage: python3 python_site_dir.py PREFIX

The answer is relative to PREFIX: one of the site directories this
interpreter searches (its system, local or user site) when one lies under
PREFIX/lib, the first in the interpreter's own order; otherwise the standard
PREFIX/lib/pythonX.Y/site-packages, which PYTHONPATH can name.
"""

import os
import site
import sys
import sysconfig


def site_dir(prefix):
    prefix = os.path.abspath(prefix)
    searched = list(site.getsitepackages())
    if site.ENABLE_USER_SITE:
        searched.append(site.getusersitepackages())
    for directory in searched:
        relative = os.path.relpath(os.path.abspath(directory), prefix)
        if relative.startswith("lib" + os.sep):
            return relative
    standard = sysconfig.get_path(
        "platlib", "posix_prefix", vars={"base": prefix, "platbase": prefix})
    return os.path.relpath(standard, prefix)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    print(site_dir(sys.argv[1]))
