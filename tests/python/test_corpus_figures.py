"""Every figure of taven.run is taven-study's for the same file: the corpus
lines of the repository in both builds, with the BETA guessed and given, the
results files byte for byte and the faults with their steps and codes."""

import pathlib

import pytest
import taven

from conftest import CORPUS_DIR, csv_rows, run_study

RATES = ["backflash_km", "backflash_mi", "shielding_km", "shielding_mi", "total_km", "total_mi"]
RUNS = [("1.7", None), ("1.6", None), ("1.7", 0.7), ("1.6", 0.7)]


def printed_number(text):
    """The number a printed figure shows; a figure too wide for its field is
    printed after a '%'."""
    return float(text[1:] if text.startswith("%") else text)


def corpus_files():
    files = sorted(CORPUS_DIR.glob("*.DAT"))
    assert len(files) >= 300, "the corpus lines of the repository are missing"
    return files


@pytest.mark.parametrize("build,beta", RUNS, ids=[f"{b}-{beta or 'guess'}" for b, beta in RUNS])
def test_every_figure_and_results_file_is_taven_studys(study_program, tmp_path, build, beta):
    options = ["--build", build] + (["--beta", beta] if beta is not None else [])
    results_dir = tmp_path / "res"
    out, _, _ = run_study(study_program, "run", "--format", "csv", "--results", results_dir,
                          *options, CORPUS_DIR)
    expected = {pathlib.Path(row["file"]).name: row for row in csv_rows(out)}
    files = corpus_files()
    assert len(expected) == len(files)
    faults = unshielded = 0
    for path in files:
        row = expected[path.name]
        results_file = (results_dir / path.with_suffix(".res").name).read_bytes()
        try:
            result = taven.run(taven.read_line(str(path)), build=build, beta=beta)
        except taven.CalculationError as fault:
            faults += 1
            assert row["status"] == "failed", path.name
            assert row["error"].endswith(str(fault)[str(fault).index("ERROR IN LINE"):])
            assert f"ERROR IN LINE {fault.step}  ERROR CODE {fault.code}" in row["error"]
            assert fault.results_text == results_file, path.name
            continue
        assert row["status"] == "ok", path.name
        # The CSV holds the printed figure as a plain number: without the
        # overflow mark "%" of a figure too wide for its field.
        for name in RATES:
            printed = result.printed[name]
            if printed.startswith("%"):
                assert float(printed[1:]) == float(row[name]), path.name
            else:
                assert printed == row[name], path.name
        assert [getattr(result, name) for name in RATES] == [printed_number(row[name]) for name in RATES]
        assert result.unshielded == (row["unshielded"] == "yes"), path.name
        unshielded += result.unshielded
        assert result.line_name == row["line_name"]
        assert result.results_text() == results_file, path.name
        assert result.build == build
        assert result.beta_given == (None if beta is None else pytest.approx(beta, rel=1e-7))
        if beta is not None and not result.unshielded and not result.hand_calculation:
            assert result.beta == pytest.approx(beta, rel=1e-7)
    # The corpus holds lines without shield wires and lines whose calculation fails.
    assert 0 < faults < len(files) / 2 and unshielded > 0


def test_run_many_gives_taven_study_run_rows(study_program):
    """run_many over paths is taven-study run: the same rows, read failures included."""
    files = [str(p) for p in corpus_files()] + [str(CORPUS_DIR / "NO_SUCH.DAT")]
    out, _, _ = run_study(study_program, "run", "--format", "csv", *files)
    expected = csv_rows(out)
    results = taven.run_many(files, jobs=4)
    assert len(results) == len(expected)
    for result, row in zip(results, expected):
        got = {name: ("" if value is None else value) for name, value in result.row().items()}
        for name in RATES:
            if row[name]:
                assert got[name] == printed_number(row[name])
                got[name] = row[name]
        got["unshielded"] = {True: "yes", False: "no", "": ""}[got["unshielded"]]
        assert got == row
    assert results[-1].error.endswith("NO_SUCH.DAT: no such file")
