"""Shared fixtures of the Python module's tests: the module as built, the
corpus lines of the repository and taven-study to compare with.

ctest sets PYTHONPATH to the built module, TAVEN_STUDY to the taven-study
of the same build and TAVEN_SOURCE_DIR to the source tree."""

import csv
import io
import os
import pathlib
import subprocess

import pytest

SOURCE_DIR = pathlib.Path(
    os.environ.get("TAVEN_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
# The corpus lines of the repository; TAVEN_CORPUS_DIR names another folder
# of line data files to compare on (a larger corpus, by hand).
CORPUS_DIR = pathlib.Path(
    os.environ.get("TAVEN_CORPUS_DIR", SOURCE_DIR / "tests" / "golden" / "corpus" / "lines"))
BASE_FILE = SOURCE_DIR / "tests" / "fixtures" / "BASE.DAT"


@pytest.fixture(scope="session")
def study_program():
    program = os.environ.get("TAVEN_STUDY")
    if not program:
        pytest.fail("TAVEN_STUDY names no taven-study (ctest sets it)")
    return program


def run_study(program, *arguments, cwd=None):
    """taven-study's standard output and exit status."""
    done = subprocess.run([program, *map(str, arguments)], capture_output=True, cwd=cwd)
    return done.stdout, done.stderr, done.returncode


def csv_rows(text):
    """The rows of taven-study's CSV, each a dict of the texts of its cells."""
    return list(csv.DictReader(io.StringIO(text.decode("utf-8", "surrogateescape"), newline="")))


@pytest.fixture
def base_line():
    import taven
    return taven.read_line(str(BASE_FILE))
