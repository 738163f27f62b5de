"""sweep, target and sensitivity from Python are taven-study's: the same
rows, the same reports, the answers as objects; to_frame with and without
pandas."""

import sys

import pytest
import taven

from conftest import BASE_FILE, csv_rows, run_study


def frame_rows(results):
    """The rows of to_frame (a DataFrame or a list of dicts) as dicts."""
    frame = results.to_frame()
    if isinstance(frame, list):
        return frame
    import pandas
    return [{k: (None if pandas.isna(v) else v) for k, v in row.items()}
            for row in frame.to_dict("records")]


def as_csv_texts(row):
    texts = {}
    for name, value in row.items():
        if value is None:
            texts[name] = ""
        elif isinstance(value, bool):
            texts[name] = "yes" if value else "no"
        elif isinstance(value, float):
            texts[name] = value
        else:
            texts[name] = value
    return texts


def same_rows(results, study_csv):
    expected = csv_rows(study_csv)
    assert results.columns == list(expected[0].keys())
    got = [as_csv_texts(r.row()) for r in results]
    assert len(got) == len(expected)
    for g, e in zip(got, expected):
        for name, value in g.items():
            if isinstance(value, float):
                assert value == float(e[name]), name
            else:
                assert value == e[name], name


@pytest.mark.parametrize("vary", [
    ["footing_scale=0.5:2:0.5"],
    ["sw_distance=2:4:0.5"],
    ["footing_value=5:50:15", "tower_height=35:45:5"],
])
def test_sweeps_give_taven_study_sweep_rows(study_program, vary, tmp_path):
    arguments = []
    for v in vary:
        arguments += ["--vary", v]
    out, _, status = run_study(study_program, "sweep", BASE_FILE, "--format", "csv",
                               "--results", tmp_path, *arguments)
    assert status == 0
    line = taven.read_line(str(BASE_FILE))
    fields = [v.split("=") for v in vary]
    second = (fields[1][0], fields[1][1]) if len(fields) == 2 else None
    results = taven.sweep(line, fields[0][0], fields[0][1], second=second, jobs=3)
    same_rows(results, out)
    stem = BASE_FILE.stem
    for n, result in enumerate(results):
        if second:
            count = len(set(r.values[1] for r in results))
            i, j = divmod(n, count)
            name = f"{stem}-{fields[0][0]}-{i + 1}-{fields[1][0]}-{j + 1}.res"
        else:
            name = f"{stem}-{fields[0][0]}-{n + 1}.res"
        assert result.results_text() == (tmp_path / name).read_bytes()


def test_a_sweep_over_given_values_is_refused_as_taven_study_refuses_it(base_line):
    results = taven.sweep(base_line, "tower_height", [30, 40.5, 50])
    assert [r.values for r in results] == [(30,), (40.5,), (50,)]
    assert [r.line.tower_height for r in results] == [30, 40.5, 50]
    with pytest.raises(ValueError, match="unknown field 'height'; one of: footing_scale"):
        taven.sweep(base_line, "height", [1])
    with pytest.raises(ValueError, match="sw_distance cannot be -1: a distance from the centreline is 0 or more"):
        taven.sweep(base_line, "sw_distance", [-1])
    with pytest.raises(ValueError, match="names tower_height twice"):
        taven.sweep(base_line, "tower_height", [1], second=("tower_height", [2]))
    base_line.shield_wires[0].x = 0
    with pytest.raises(ValueError, match="shield wire 1 is on the centreline"):
        taven.sweep(base_line, "sw_distance", [1])


def test_a_failed_value_is_a_failed_row(study_program):
    out, _, status = run_study(study_program, "sweep", BASE_FILE, "--format", "csv",
                               "--vary", "footing_value=0:10:5")
    assert status == 1
    results = taven.sweep(str(BASE_FILE), "footing_value", "0:10:5")
    same_rows(results, out)
    failed = results[0]
    assert not failed.ok and failed.backflash_km is None and failed.printed == {}
    assert "ERROR IN LINE" in failed.error


TARGETS = [
    ("footing_scale", 0.5, 2, {"at_most": 2.0}, []),
    ("sw_height", 36, 50, {"at_most": 4}, []),
    ("footing_scale", 0.5, 2, {"at_most": 0.5}, []),
    ("tower_height", 30, 50, {"at_most": 5, "rate": "backflash", "units": "mi",
                              "samples": 10, "tolerance": 0.5, "build": "1.6", "beta": 0.8},
     ["--rate", "backflash", "--units", "mi", "--samples", "10", "--tolerance", "0.5",
      "--build", "1.6", "--beta", "0.8"]),
]


@pytest.mark.parametrize("field,low,high,options,study_options", TARGETS)
def test_target_answers_as_taven_study_target(study_program, field, low, high, options,
                                              study_options):
    at_most = options["at_most"]
    out, _, status = run_study(study_program, "target", BASE_FILE, "--vary",
                               f"{field}={low}:{high}", "--at-most", at_most, *study_options)
    answer = taven.target(str(BASE_FILE), field, low, high, **options)
    assert answer.report() == out.decode()
    assert answer.found == (status == 0)
    for crossing in answer.crossings:
        meets, fails = crossing["meets"], crossing["fails"]
        assert meets["meets"] and not fails["meets"]
        rate = options.get("rate", "total") + "_" + options.get("units", "km")
        assert getattr(meets["result"], rate) <= at_most < getattr(fails["result"], rate)
        assert meets["result"].values == (meets["value"],)
        assert taven.run(meets["result"].line, build=options.get("build", "1.7"),
                         beta=options.get("beta")).printed == meets["result"].printed
    assert len(answer.samples) == options.get("samples", 64)


def test_target_refuses_what_taven_study_refuses(base_line):
    with pytest.raises(ValueError, match="must run from a lower to a higher value"):
        taven.target(base_line, "tower_height", 50, 30, at_most=1)
    with pytest.raises(ValueError, match="--samples must be from 2 to 100000"):
        taven.target(base_line, "tower_height", 30, 50, at_most=1, samples=1)
    with pytest.raises(ValueError, match="rate must be 'total', 'backflash' or 'shielding'"):
        taven.target(base_line, "tower_height", 30, 50, at_most=1, rate="all")


@pytest.mark.parametrize("options,study_options", [
    ({}, []),
    ({"by": "25%", "units": "mi", "build": "1.6"}, ["--by", "25%", "--units", "mi", "--build", "1.6"]),
])
def test_sensitivity_answers_as_taven_study_sensitivity(study_program, options, study_options):
    table = taven.sensitivity(str(BASE_FILE), **options)
    out, _, status = run_study(study_program, "sensitivity", BASE_FILE, *study_options)
    assert table.report() == out.decode()
    csv_out, _, _ = run_study(study_program, "sensitivity", BASE_FILE, "--format", "csv",
                              *study_options)
    assert table.report("csv") == csv_out.decode()
    assert table.complete == (status == 0)
    effects = [e["effect"] for e in table.entries]
    assert effects == sorted(effects, reverse=True)
    first = table.entries[0]
    share = table.share
    assert first["down"].line.to_text() != table.base.line.to_text()
    assert taven.run(first["up"].line, build=options.get("build", "1.7")).printed == \
        first["up"].printed
    assert share == float(options.get("by", "10%")[:-1]) / 100


def test_to_frame_gives_taven_study_csv_columns_with_pandas_and_without(
        study_program, monkeypatch):
    pandas = pytest.importorskip("pandas")
    out, _, _ = run_study(study_program, "sweep", BASE_FILE, "--format", "csv",
                          "--vary", "footing_value=0:20:10")
    results = taven.sweep(str(BASE_FILE), "footing_value", "0:20:10")
    frame = results.to_frame()
    assert isinstance(frame, pandas.DataFrame)
    assert list(frame.columns) == list(csv_rows(out)[0].keys())
    assert frame["total_km"].iloc[1] == results[1].total_km
    assert frame["status"].tolist() == ["failed", "ok", "ok"]
    with_pandas = frame_rows(results)
    monkeypatch.setitem(sys.modules, "pandas", None)  # import pandas now fails
    rows = results.to_frame()
    assert isinstance(rows, list) and rows == results.rows()
    assert rows == with_pandas
    assert list(rows[0]) == results.columns
