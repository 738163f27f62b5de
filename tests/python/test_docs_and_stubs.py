"""What the user reads: the worked study of docs/python.md prints what the
page shows; the type stubs name what the module holds; everything public
has a docstring."""

import ast
import inspect
import os
import pathlib
import re
import shutil
import subprocess
import sys

import pytest
import taven

from conftest import BASE_FILE, SOURCE_DIR


def worked_study():
    page = (SOURCE_DIR / "docs" / "python.md").read_text()
    section = page[page.index("## A worked study"):]
    code = re.search(r"```python\n(.*?)```", section, re.S).group(1)
    printed = re.search(r"```text\n(.*?)```", section, re.S).group(1)
    return code, printed


def test_the_worked_study_prints_what_the_page_shows(tmp_path):
    pytest.importorskip("pandas")
    code, printed = worked_study()
    shutil.copy(BASE_FILE, tmp_path / "BASE.DAT")
    module_dir = str(pathlib.Path(taven.__file__).parent)
    environment = dict(os.environ, PYTHONPATH=module_dir)
    done = subprocess.run([sys.executable, "-c", code], cwd=tmp_path, capture_output=True,
                          text=True, env=environment)
    assert done.returncode == 0, done.stderr
    assert done.stdout == printed
    assert taven.read_line(tmp_path / "DESIGN.DAT").line_name == "Base case at the target footing"


def stub_names():
    tree = ast.parse((SOURCE_DIR / "python" / "taven.pyi").read_text())
    names = {}
    for node in tree.body:
        if isinstance(node, ast.ClassDef):
            members = set()
            for item in node.body:
                if isinstance(item, ast.FunctionDef):
                    members.add(item.name)
                elif isinstance(item, ast.AnnAssign):
                    members.add(item.target.id)
            names[node.name] = members
        elif isinstance(node, ast.FunctionDef):
            names[node.name] = None
        elif isinstance(node, ast.AnnAssign) and not node.target.id.startswith("_") or (
                isinstance(node, ast.AnnAssign) and node.target.id == "__version__"):
            names[node.target.id] = None
    return names


def public(names):
    return {n for n in names if not n.startswith("_")}


def test_the_stubs_name_every_public_name_of_the_module():
    stubs = stub_names()
    module = {n for n in dir(taven) if not n.startswith("_")} | {"__version__"}
    assert set(stubs) == module
    for name, members in stubs.items():
        if members is None:
            continue
        cls = getattr(taven, name)
        if issubclass(cls, Exception):
            continue  # their attributes are set on each raised instance
        assert public(members) == public(dir(cls)), name


def test_everything_public_has_a_docstring():
    assert taven.__doc__ and "python.md" in taven.__doc__
    assert "/usr/share/doc/python3-taven/python.md.gz" in taven.__doc__
    for name in dir(taven):
        if name.startswith("_"):
            continue
        thing = getattr(taven, name)
        assert (thing.__doc__ or "").strip(), name
        if inspect.isclass(thing):
            for member, value in vars(thing).items():
                if member.startswith("_"):
                    continue
                assert (getattr(value, "__doc__", None) or "").strip(), f"{name}.{member}"
    assert "taven-study sweep" in taven.sweep.__doc__
    assert "footing_scale" in taven.sweep.__doc__  # the fields, from taven-study's own list
    assert "Line.tower_height" not in taven.Line.tower_height.__doc__
    assert "ft or m" in taven.Line.tower_height.__doc__
