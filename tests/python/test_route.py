"""taven.route: the route file or rows of its columns, answered as
taven-study route answers them (the same CSV and report), bad cells named,
and the plan of towers to treat."""

import shutil

import pytest
import taven

from conftest import SOURCE_DIR, csv_rows, run_study

EXAMPLES = SOURCE_DIR / "examples"


@pytest.fixture
def route_dir(tmp_path):
    for name in ("BASE.DAT", "route.csv", "measured_footings.csv", "towers_ridge.csv",
                 "towers_hills.csv"):
        shutil.copy(EXAMPLES / name, tmp_path / name)
    return tmp_path


def test_a_route_file_gives_what_taven_study_prints(route_dir, study_program, monkeypatch):
    monkeypatch.chdir(route_dir)
    answer = taven.route("route.csv")
    for arguments, format in (((), "table"), (("-f", "csv"), "csv"), (("-f", "json"), "json")):
        out, _, status = run_study(study_program, "route", "route.csv", *arguments, cwd=route_dir)
        assert status == 0
        assert answer.report(format) == out.decode()
    rows = csv_rows(run_study(study_program, "route", "route.csv", "-f", "csv",
                              cwd=route_dir)[0])
    assert [s["section"] for s in answer.sections] == [r["section"] for r in rows[:-1]]
    assert answer.sections[3]["total_km"] == float(rows[3]["total_km"])
    assert answer.total["flashovers_total"] == float(rows[-1]["flashovers_total"])
    assert answer.ranking[0] == "Valley"
    assert answer.complete and answer.plan is None
    frame = answer.to_frame()
    rows_of_frame = frame if isinstance(frame, list) else frame.to_dict("records")
    assert len(rows_of_frame) == 8 and rows_of_frame[-1]["kind"] == "route"


def test_rows_of_the_columns_with_lines_and_numbers(route_dir, study_program):
    line = taven.read_line(str(route_dir / "BASE.DAT"))
    line.tower_height = 45
    rows = [
        {"section": "Tall", "line": line, "length": 12.5, "flash_density": 1.691794},
        {"section": "Plain", "line": route_dir / "BASE.DAT", "length": "3"},
    ]
    answer = taven.route(rows)
    tall, plain = answer.sections
    assert tall["thunder_days"] == 20 and tall["flash_density"] == 1.691794
    assert tall["length"] == 12.5 and plain["length"] == 3
    # The Line as given: run of it gives the section's rates.
    line.thunder_days = 20
    assert taven.run(line).total_km == tall["total_km"]
    assert taven.run(str(route_dir / "BASE.DAT")).total_km == plain["total_km"]


def test_bad_cells_are_named_and_nothing_is_computed(route_dir):
    with pytest.raises(ValueError) as refused:
        taven.route([{"section": "A", "line": "NOPE.DAT", "length": -1, "flash_densty": 2}])
    assert "no column of a route is named 'flash_densty'; did you mean 'flash_density'?" in str(
        refused.value)
    with pytest.raises(ValueError) as refused:
        taven.route([{"section": "A", "line": route_dir / "BASE.DAT", "length": -1},
                     {"section": "B", "line": "NOPE.DAT", "length": 1, "flash_density": 0}])
    message = str(refused.value)
    assert "rows[0], length: '-1' is not a length above 0" in message
    assert "rows[1], line: NOPE.DAT: no such file" in message
    assert "rows[1], flash_density: '0' is not a flash density above 0" in message
    with pytest.raises(ValueError, match="is not a flash density above 0"):
        (route_dir / "bad.csv").write_text("section,line,length,flash_density\nA,BASE.DAT,1,0\n")
        taven.route(route_dir / "bad.csv")
    with pytest.raises(ValueError, match="needs a target"):
        taven.route(route_dir / "route.csv", improve_to=10)
    with pytest.raises(TypeError):
        taven.route([{"section": "A", "line": "BASE.DAT", "length": True}])


def test_the_plan_is_the_one_taven_study_prints(route_dir, study_program, monkeypatch):
    monkeypatch.chdir(route_dir)
    answer = taven.route("route.csv", improve_to=10, at_most=3, jobs=3)
    plan = answer.plan
    assert plan["met"] and plan["towers"] == 37
    assert plan["after"] <= 3 < plan["before"]
    assert [t["towers_treated"] for t in plan["treated"]] == [0, 32, 5]
    assert plan["treated"][2]["towers"][0] == "H017"
    assert len(plan["best"]) == 38 and plan["best"][-1] == plan["after"]
    out, _, status = run_study(study_program, "route", "route.csv", "--improve-to", "10",
                               "--at-most", "3", "-f", "csv", cwd=route_dir)
    assert status == 0
    assert answer.report("csv") == out.decode()
    per_year = taven.route("route.csv", improve_to="10", at_most_per_year=6.5)
    assert per_year.plan["met"] and per_year.plan["after"] <= 6.5
