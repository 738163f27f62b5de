"""Every answer as rows and a frame, its numbers as numbers (a count an
int, a figure a float, a yes/no a bool); every object shown as a notebook
shows it (an HTML table that parses and holds the figures) and as a repr in
plain words."""

import html.parser
import struct

import pytest
import taven

from conftest import BASE_FILE, SOURCE_DIR, csv_rows, run_study

EXAMPLES = SOURCE_DIR / "examples"
MEASURED = EXAMPLES / "measured_footings.csv"
RATES = ["backflash_km", "backflash_mi", "shielding_km", "shielding_mi", "total_km", "total_mi"]


def answers():
    line = taven.read_line(str(BASE_FILE))
    return {
        "results": taven.sweep(line, "footing_value", [0, 10, 20]),  # the first fails
        "grid": taven.sweep(line, "footing_scale", [0.5, 1], second=("tower_height", [35, 40])),
        "target": taven.target(line, "footing_scale", 0.5, 2, at_most=2),
        "sensitivity": taven.sensitivity(line),
        "footing": taven.footing(line, MEASURED, column="footing_ohm", id_column="tower",
                                 improve_to=10, at_most=3),
        "route": taven.route(EXAMPLES / "route.csv", improve_to=10, at_most=3),
    }


# The columns of each answer that hold counts, yes/no and texts; every other
# one holds figures.
COUNTS = {"crossing", "rank", "towers_treated", "row", "measured_towers"}
YES_NO = {"meets", "unshielded"}
TEXTS = {"kind", "file", "line_name", "status", "error", "warning", "field", "unit", "end",
         "section", "line", "length_unit", "lightning", "footing", "measured", "treated_towers"}


@pytest.fixture(scope="module")
def all_answers():
    return answers()


@pytest.mark.parametrize("name", ["results", "grid", "target", "sensitivity", "footing", "route"])
def test_rows_and_frames_hold_numbers_as_numbers(all_answers, name):
    pandas = pytest.importorskip("pandas")
    answer = all_answers[name]
    rows = answer.rows()
    frame = answer.to_frame()
    assert isinstance(frame, pandas.DataFrame)
    assert list(frame.columns) == list(rows[0])
    assert len(frame) == len(rows)
    for column in frame.columns:
        values = [row[column] for row in rows if row[column] is not None]
        dtype = frame[column].dtype
        if column in COUNTS:
            assert str(dtype) == "Int64", column
            assert all(type(v) is int for v in values), column
        elif column in YES_NO:
            assert str(dtype) == "boolean", column
            assert all(type(v) is bool for v in values), column
        elif column in TEXTS:
            assert all(type(v) is str for v in values), column
        else:
            assert dtype.kind == "f", column
            assert all(type(v) is float for v in values), column
    for rate in RATES:
        assert rate in frame.columns


def test_the_rows_are_taven_study_rows(study_program, all_answers):
    out, _, _ = run_study(study_program, "footing", BASE_FILE, "--measured", MEASURED,
                          "--column", "footing_ohm", "--id-column", "tower", "--improve-to", "10",
                          "--at-most", "3", "-f", "csv")
    expected = csv_rows(out)
    got = all_answers["footing"].rows()
    assert len(got) == len(expected)
    for g, e in zip(got, expected):
        assert g["towers_treated"] == int(e["towers_treated"])
        assert [g[r] for r in RATES] == [float(e[r]) for r in RATES]
    out, _, _ = run_study(study_program, "route", EXAMPLES / "route.csv", "--improve-to", "10",
                          "--at-most", "3", "-f", "csv")
    route = all_answers["route"].rows()
    for g, e in zip(route, csv_rows(out), strict=True):
        assert {k: ("" if v is None else v) for k, v in g.items() if isinstance(v, str)} == \
            {k: e[k] for k, v in g.items() if isinstance(v, str)}
        for k, v in g.items():
            if isinstance(v, (int, float)) and not isinstance(v, bool):
                assert v == float(e[k]), k


def test_sensitivity_rows_are_the_reports_fields_and_ends(all_answers):
    table = all_answers["sensitivity"]
    rows = table.rows()
    assert len(rows) == 2 * len(table.entries)
    for n, entry in enumerate(table.entries):
        down, up = rows[2 * n], rows[2 * n + 1]
        assert (down["field"], down["end"], up["end"]) == (entry["field"], "down", "up")
        assert down["rank"] == up["rank"] == n + 1
        assert down["total_km"] == entry["down"].total_km and up["total_km"] == entry["up"].total_km
        assert max(abs(down["change"]), abs(up["change"])) == pytest.approx(entry["effect"])
        assert down["factor"] == pytest.approx(1 - table.share)
        if not entry["down_value"].startswith("x"):
            assert down["value"] == float(entry["down_value"])


def test_target_rows_are_the_samples_then_the_crossings(all_answers):
    answer = all_answers["target"]
    rows = answer.rows()
    samples = [r for r in rows if r["kind"] == "sample"]
    assert [r["footing_scale"] for r in samples] == [s["value"] for s in answer.samples]
    ends = [r for r in rows if r["kind"] != "sample"]
    crossing = answer.crossings[0]
    assert [(r["kind"], r["crossing"], r["footing_scale"], r["meets"]) for r in ends] == [
        ("meets", 1, crossing["meets"]["value"], True),
        ("fails", 1, crossing["fails"]["value"], False)]


def test_counts_and_codes_are_ints(base_line):
    assert type(base_line.unit_system) is int and base_line.unit_system == 2
    for name in ["phase_count", "shield_wire_count", "exposed_count", "subconductor_count",
                 "tower_type"]:
        assert type(getattr(base_line, name)) is int, name
    assert type(base_line.exposed[0].phase) is int
    assert type(base_line.tower_height) is float
    footing = taven.footing(base_line, MEASURED, column="footing_ohm")
    assert type(footing.towers) is int and footing.towers == 320


class Checked(html.parser.HTMLParser):
    """An HTML parser that fails on a tag closed out of order."""
    VOID = {"br", "hr", "img", "meta"}

    def __init__(self):
        super().__init__()
        self.open = []
        self.text = []

    def handle_starttag(self, tag, attrs):
        if tag not in self.VOID:
            self.open.append(tag)

    def handle_endtag(self, tag):
        assert self.open and self.open[-1] == tag, f"</{tag}> closes {self.open}"
        self.open.pop()

    def handle_data(self, data):
        self.text.append(data)


def shown_text(markup):
    parser = Checked()
    parser.feed(markup)
    parser.close()
    assert parser.open == []
    return " ".join(parser.text)


def test_every_object_shows_a_table_with_its_figures(all_answers, base_line):
    line_text = shown_text(base_line._repr_html_())
    for field in ["line_name", "tower_height", "40 m", "phase", "insulation_length (m)",
                  "TAVEN 1.7 Base Case", "100"]:
        assert field in line_text
    result = taven.run(base_line)
    result_text = shown_text(result._repr_html_())
    for figure in result.printed.values():
        assert figure in result_text
    assert "BETA used" in result_text
    for name, answer in all_answers.items():
        text = shown_text(answer._repr_html_())
        assert "taven." in text, name
    target = all_answers["target"]
    assert str(target.crossings[0]["meets"]["value"]) in shown_text(target._repr_html_())
    sensitivity = all_answers["sensitivity"]
    assert sensitivity.entries[0]["field"] in shown_text(sensitivity._repr_html_())
    footing = all_answers["footing"]
    assert "93.3" in shown_text(footing._repr_html_())  # the measured 10 % value
    failed = all_answers["results"][0]
    assert "ERROR IN LINE" in shown_text(failed._repr_html_())


def test_a_hostile_name_is_shown_as_text(base_line):
    base_line.line_name = "<script>alert(1)</script>\x1b[2J"
    shown = base_line._repr_html_()
    assert "<script>" not in shown and "\x1b" not in shown
    assert "&lt;script&gt;" in shown
    assert "<script>" not in taven.run(base_line)._repr_html_()
    # A name and a file name that are not UTF-8 are shown, byte by byte.
    base_line.line_name = b"Nord\xe9"
    base_line.file = b"LIGNE\xe9.DAT"
    result = taven.run(base_line)
    assert "Nord\\udce9" in repr(result) and "LIGNE\\udce9.DAT" in repr(result)
    assert "Nord\\xe9" in result._repr_html_() and "Nord\\xe9" in base_line._repr_html_()
    assert "Nord" in repr(base_line)


def test_reprs_say_what_they_hold_in_plain_words(all_answers, base_line):
    assert repr(all_answers["target"]).endswith(": 1 crossing, 64 samples>")
    assert "BASE.DAT, build 1.7, backflash_km 3.217" in repr(taven.run(base_line))
    assert "3 phases, 2 shield wires, waist tower 40 m high" in repr(base_line)
    base_line.shield_wire_count = 1
    assert "3 phases, 1 shield wire, waist tower" in repr(base_line)
    assert base_line.changed
    changed = taven.run(base_line)
    assert changed.changed and "BASE.DAT (changed since), build 1.7" in repr(changed)
    assert "(changed since)" in repr(base_line)
    assert "(changed since)" in repr(taven.sweep(base_line, "span_length", [300])[0])
    assert not taven.run(str(BASE_FILE)).changed
    assert repr(all_answers["footing"]).endswith(" towers to treat>")
    assert "1 section," in repr(taven.route([{"section": "A", "line": str(BASE_FILE),
                                              "length": 10}]))


@pytest.mark.parametrize("options,arguments", [
    ({"column": "footing_ohm"}, ["--column", "footing_ohm"]),
    ({"column": "footing_ohm", "id_column": "tower", "improve_to": 10, "at_most": 3},
     ["--column", "footing_ohm", "--id-column", "tower", "--improve-to", "10", "--at-most", "3"]),
    ({"column": 3, "improve_to": "10", "at_most": 2.5, "rate": "backflash", "units": "mi",
      "build": "1.6"},
     ["--column", "3", "--improve-to", "10", "--at-most", "2.5", "--rate", "backflash",
      "--units", "mi", "--build", "1.6"]),
])
def test_footing_is_taven_study_footing_in_every_format(study_program, options, arguments):
    answer = taven.footing(str(BASE_FILE), MEASURED, **options)
    for output in ("table", "csv", "json"):
        out, _, _ = run_study(study_program, "footing", BASE_FILE, "--measured", MEASURED,
                              *arguments, "-f", output)
        assert answer.report(output) == out.decode(), output
    table, _, _ = run_study(study_program, "footing", BASE_FILE, "--measured", MEASURED,
                            *arguments)
    ten = [line for line in table.decode().splitlines() if line.startswith("  measured")][0]
    as_single = lambda v: struct.unpack("<f", struct.pack("<f", float(v)))[0]  # noqa: E731
    assert [as_single(v) for v in ten.split()[1:11]] == answer.footing
    if "improve_to" in options:
        assert answer.fewest > 0
        assert f"Treating the {answer.fewest} worst towers meets the target" in table.decode()
        assert len(answer.treated_towers) == answer.fewest
