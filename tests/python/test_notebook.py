"""The notebook of examples/ runs as a user runs it (jupyter nbconvert
--execute, a real kernel) and shows taven-study's figures: its reports
are taven-study's output to the byte, its frames the rows of taven-study's
CSV, and it draws its plot."""

import json
import shutil
import subprocess

import pytest

from conftest import SOURCE_DIR, csv_rows, run_study

NOTEBOOK = SOURCE_DIR / "examples" / "taven_study.ipynb"


@pytest.fixture(scope="module")
def executed(tmp_path_factory):
    if shutil.which("jupyter-nbconvert") is None:
        pytest.fail("jupyter-nbconvert is missing (scripts/setup.sh installs it)")
    folder = tmp_path_factory.mktemp("notebook")
    for example in (SOURCE_DIR / "examples").iterdir():
        shutil.copy(example, folder)
    done = subprocess.run(["jupyter-nbconvert", "--to", "notebook", "--execute",
                           "--output", "executed.ipynb", "taven_study.ipynb"],
                          cwd=folder, capture_output=True, text=True, timeout=240)
    assert done.returncode == 0, done.stderr
    cells = json.loads((folder / "executed.ipynb").read_text())["cells"]
    return folder, [cell for cell in cells if cell["cell_type"] == "code"]


def cell_with(cells, text):
    [cell] = [c for c in cells if text in "".join(c["source"])]
    for output in cell["outputs"]:
        assert output["output_type"] != "error", output
    return cell


def printed(cell):
    return "".join("".join(o["text"]) for o in cell["outputs"] if o["output_type"] == "stream")


def shown_kinds(cell):
    return {kind for o in cell["outputs"] for kind in o.get("data", {})}


def test_its_reports_are_taven_studys(study_program, executed):
    folder, cells = executed
    for text, arguments in [
        ("taven.target(", ["target", "BASE.DAT", "--vary", "footing_scale=0.5:2",
                           "--at-most", "2"]),
        ("taven.sensitivity(", ["sensitivity", "BASE.DAT"]),
        ("taven.footing(", ["footing", "BASE.DAT", "--measured", "measured_footings.csv",
                            "--column", "footing_ohm", "--id-column", "tower",
                            "--improve-to", "10", "--at-most", "3"]),
    ]:
        out, _, _ = run_study(study_program, *arguments, cwd=folder)
        cell = cell_with(cells, text)
        assert printed(cell) == out.decode(), text
        assert "text/html" in shown_kinds(cell) or text == "taven.sensitivity("


def pivot_rows(text):
    """A pivot printed as CSV: {(row value, column): figure}."""
    lines = text.strip().splitlines()
    head = lines[0].split(",")
    figures = {}
    for line in lines[1:]:
        cells = line.split(",")
        for name, value in zip(head[1:], cells[1:]):
            figures[(float(cells[0]), name)] = float(value)
    return figures


def test_its_frames_are_taven_study_rows(study_program, executed):
    folder, cells = executed
    backflash = pivot_rows(printed(cell_with(cells, "values=\"backflash_km\"")))
    for file in ("BASE.DAT", "DOUBLE.DAT"):
        out, _, _ = run_study(study_program, "sweep", file, "--vary", "footing_scale=0.5:2:0.25",
                              "-f", "csv", cwd=folder)
        rows = csv_rows(out)
        assert len(rows) == 7
        for row in rows:
            assert backflash[(float(row["footing_scale"]), file)] == float(row["backflash_km"])
    grid = pivot_rows(printed(cell_with(cells, "second=(")))
    out, _, _ = run_study(study_program, "sweep", "BASE.DAT", "--vary", "footing_scale=0.5:1.5:0.5",
                          "--vary", "tower_height=35:45:5", "-f", "csv", cwd=folder)
    expected = {(float(r["footing_scale"]), str(float(r["tower_height"]))): float(r["total_km"])
                for r in csv_rows(out)}
    assert grid == expected and len(grid) == 9


def test_it_shows_the_line_and_draws_the_plot(executed):
    folder, cells = executed
    assert "text/html" in shown_kinds(cell_with(cells, 'read_line("BASE.DAT")'))
    assert "image/png" in shown_kinds(cell_with(cells, "pyplot.subplots"))
    assert (folder / "study.png").read_bytes().startswith(b"\x89PNG")
