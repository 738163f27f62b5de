"""One set of rules behind both faces: every bad input of every question,
given to taven-study and to the module, is refused in the same words, and
the same failing points are named by the same values."""

import pytest
import taven

from conftest import BASE_FILE, SOURCE_DIR, run_study

EXAMPLES = SOURCE_DIR / "examples"
NOSW = EXAMPLES / "NOSW.DAT"  # a line without shield wires
MEASURED = EXAMPLES / "measured_footings.csv"


def base():
    return taven.read_line(str(BASE_FILE))


def unshielded():
    return taven.read_line(str(NOSW))


def assign(line, path, value):
    """Sets line.a.b[i].c = value for path "a.b[i].c"."""
    target = line
    parts = path.split(".")
    for part in parts[:-1]:
        name, _, index = part.partition("[")
        target = getattr(target, name)
        if index:
            target = target[int(index[:-1])]
    name, _, index = parts[-1].partition("[")
    if index:
        getattr(target, name)[int(index[:-1])] = value
    else:
        setattr(target, name, value)


def too_large_measured(tmp_path):
    path = tmp_path / "towers.csv"
    path.write_text("ohm\n12\n1e39\n")
    return path


# question | refused input | taven-study's arguments | the Python call | the
# words both give. "{tmp}" stands for a folder of the test's own.
CASES = [
    ("sweep", "value outside the field's domain",
     ["sweep", BASE_FILE, "--vary", "span_length=-300:0:150"],
     lambda tmp: taven.sweep(base(), "span_length", "-300:0:150"),
     "span_length cannot be -300: a span length is 0 or more; accepted: 0, or 1e-45 to 3.4e38 "
     "(m or ft)"),
    ("sweep", "value outside the field's domain, listed",
     ["sweep", BASE_FILE, "--vary", "tower_height=-3:3:3"],
     lambda tmp: taven.sweep(base(), "tower_height", [-3, 0, 3]),
     "tower_height cannot be -3: a tower height is 0 or more"),
    ("sweep", "a footing factor the line cannot store",
     ["sweep", BASE_FILE, "--vary", "footing_scale=1e-300:1:0.5"],
     lambda tmp: taven.sweep(base(), "footing_scale", [1e-300, 0.5]),
     "footing_scale cannot be 1e-300: the footing value 10 times it would be held as 0"),
    ("sweep", "a shield-wire field of a line without shield wires",
     ["sweep", NOSW, "--vary", "sw_height=30:40:5"],
     lambda tmp: taven.sweep(unshielded(), "sw_height", "30:40:5"),
     "sw_height cannot be varied: the line has no shield wires; the fields it can vary: "
     "footing_scale insulation_length tower_height thunder_days span_length footing_value"),
    ("sweep", "a bad interval",
     ["sweep", BASE_FILE, "--vary", "span_length=300:200:50"],
     lambda tmp: taven.sweep(base(), "span_length", "300:200:50"),
     "the step of --vary must lead from START to STOP"),
    ("sweep", "a bad BETA",
     ["sweep", BASE_FILE, "--vary", "span_length=200:300:50", "--beta", "-1"],
     lambda tmp: taven.sweep(base(), "span_length", "200:300:50", beta=-1),
     "BETA cannot be -1: a ratio of striking distances is 0 or more; accepted: 0 (the guess), "
     "or 1e-45 to 3.4e38"),
    ("grid", "value outside the field's domain",
     ["sweep", BASE_FILE, "--vary", "tower_height=35:40:5", "--vary", "span_length=-1:1:1"],
     lambda tmp: taven.sweep(base(), "tower_height", [35, 40], second=("span_length", [-1, 1])),
     "span_length cannot be -1: a span length is 0 or more"),
    ("grid", "a footing factor the line cannot store",
     ["sweep", BASE_FILE, "--vary", "footing_value=1e-30:1e-30:1", "--vary",
      "footing_scale=1e-20:1:1"],
     lambda tmp: taven.sweep(base(), "footing_value", [1e-30],
                             second=("footing_scale", "1e-20:1:1")),
     "footing_scale cannot be 1e-20: the footing value 1e-30 times it would be held as 0"),
    ("grid", "a shield-wire field of a line without shield wires",
     ["sweep", NOSW, "--vary", "tower_height=35:40:5", "--vary", "sw_distance=1:2:1"],
     lambda tmp: taven.sweep(unshielded(), "tower_height", [35, 40],
                             second=("sw_distance", [1, 2])),
     "sw_distance cannot be varied: the line has no shield wires"),
    ("grid", "a bad interval",
     ["sweep", BASE_FILE, "--vary", "tower_height=35:40:5", "--vary", "span_length=1:2:0"],
     lambda tmp: taven.sweep(base(), "tower_height", [35], second=("span_length", "1:2:0")),
     "the step of --vary must lead from START to STOP"),
    ("grid", "a bad BETA",
     ["sweep", BASE_FILE, "--vary", "tower_height=35:40:5", "--vary", "span_length=1:2:1",
      "--beta", "1e-50"],
     lambda tmp: taven.sweep(base(), "tower_height", [35], second=("span_length", [1, 2]),
                             beta=1e-50),
     "BETA cannot be 1e-50: the calculation's number would hold it as 0, which asks for the "
     "guess"),
    ("target", "value outside the field's domain",
     ["target", BASE_FILE, "--vary", "span_length=-1:300", "--at-most", "2"],
     lambda tmp: taven.target(base(), "span_length", -1, 300, at_most=2),
     "span_length cannot be -1: a span length is 0 or more"),
    ("target", "a footing factor the line cannot store",
     ["target", BASE_FILE, "--vary", "footing_scale=1e-300:2", "--at-most", "2"],
     lambda tmp: taven.target(base(), "footing_scale", 1e-300, 2, at_most=2),
     "footing_scale cannot be 1e-300: the footing value 10 times it would be held as 0"),
    ("target", "a shield-wire field of a line without shield wires",
     ["target", NOSW, "--vary", "sw_height=30:40", "--at-most", "2"],
     lambda tmp: taven.target(unshielded(), "sw_height", 30, 40, at_most=2),
     "sw_height cannot be varied: the line has no shield wires"),
    ("target", "a bad interval",
     ["target", BASE_FILE, "--vary", "footing_scale=2:0.5", "--at-most", "2"],
     lambda tmp: taven.target(base(), "footing_scale", 2, 0.5, at_most=2),
     "the interval of --vary must run from a lower to a higher value"),
    ("target", "a bad BETA",
     ["target", BASE_FILE, "--vary", "footing_scale=0.5:2", "--at-most", "2", "--beta", "-1"],
     lambda tmp: taven.target(base(), "footing_scale", 0.5, 2, at_most=2, beta=-1),
     "BETA cannot be -1"),
    ("sensitivity", "a bad share",
     ["sensitivity", BASE_FILE, "--by", "100%"],
     lambda tmp: taven.sensitivity(base(), by="100%"),
     "--by wants a share in percent, above 0% and below 100%, for example 10%, not '100%'"),
    ("sensitivity", "a bad BETA",
     ["sensitivity", BASE_FILE, "--beta", "-0.5"],
     lambda tmp: taven.sensitivity(base(), beta=-0.5),
     "BETA cannot be -0.5: a ratio of striking distances is 0 or more"),
    ("footing", "value outside the field's domain",
     ["footing", BASE_FILE, "--measured", MEASURED, "--column", "footing_ohm",
      "--improve-to", "-5", "--at-most", "2"],
     lambda tmp: taven.footing(base(), MEASURED, column="footing_ohm", improve_to=-5, at_most=2),
     "'-5' is not a positive resistance"),
    ("footing", "a footing value the line cannot store",
     ["footing", BASE_FILE, "--measured", "{tmp}/towers.csv"],
     lambda tmp: taven.footing(base(), too_large_measured(tmp)),
     "towers.csv row 3, column 1 (ohm): '1e39' does not fit a line data file's number (at most "
     "3.4e38)"),
    ("footing", "a bad BETA",
     ["footing", BASE_FILE, "--measured", MEASURED, "--column", "footing_ohm", "--beta", "-1"],
     lambda tmp: taven.footing(base(), MEASURED, column="footing_ohm", beta=-1),
     "BETA cannot be -1"),
    ("assignment", "value outside the field's domain",
     ["sweep", BASE_FILE, "--vary", "span_length=-300:0:150"],
     lambda tmp: assign(base(), "span_length", -300),
     "span_length cannot be -300: a span length is 0 or more"),
    ("assignment", "value outside the field's domain",
     ["sweep", BASE_FILE, "--vary", "thunder_days=-5:5:5"],
     lambda tmp: assign(base(), "thunder_days", -5),
     "thunder_days cannot be -5: a keraunic level is 0 or more"),
    ("assignment", "value outside the field's domain",
     ["sweep", BASE_FILE, "--vary", "sw_height=-40:40:40"],
     lambda tmp: assign(base(), "shield_wires[0].height", -40),
     "sw_height cannot be -40: a shield wire height is 0 or more"),
    ("assignment", "value outside the field's domain",
     ["sweep", BASE_FILE, "--vary", "insulation_length=-1:1:1"],
     lambda tmp: assign(base(), "phases[0].insulation_length", -1),
     "insulation_length cannot be -1: a striking distance is 0 or more"),
    ("assignment", "value outside the field's domain",
     ["sweep", BASE_FILE, "--vary", "footing_value=-10:10:10"],
     lambda tmp: assign(base(), "footing[3]", -10),
     "footing_value cannot be -10: a footing resistance is 0 or more"),
]


def refusal(arguments, words):
    """taven-study's message line that holds the words (exit 2, no rows)."""
    return next((line for line in arguments.splitlines() if words in line), None)


@pytest.mark.parametrize("question,refused,study_arguments,call,words", CASES,
                         ids=[f"{c[0]}: {c[1]}" for c in CASES])
def test_both_faces_refuse_a_bad_input_in_the_same_words(
        study_program, tmp_path, question, refused, study_arguments, call, words):
    too_large_measured(tmp_path)
    arguments = [str(a).replace("{tmp}", str(tmp_path)) for a in study_arguments]
    out, err, status = run_study(study_program, *arguments, cwd=tmp_path)
    message = refusal(err.decode("utf-8", "surrogateescape"), words)
    assert status == 2 and out == b"" and message, (status, out, err)
    assert message.startswith("taven-study: ")
    with pytest.raises(ValueError) as raised:
        call(tmp_path)
    python_words = str(raised.value)
    assert words in python_words
    # The command line says the same, after the file it names and with the
    # option named as it is typed there.
    typed = python_words.replace("improve_to:", "--improve-to:")
    assert message.endswith(typed), (message, python_words)


def test_a_line_without_shield_wires_moves_no_shield_wire_field_in_either_face(study_program):
    out, _, status = run_study(study_program, "sensitivity", NOSW)
    assert status == 0
    table = taven.sensitivity(str(NOSW))
    for field in ("sw_height", "sw_distance"):
        assert f"Not moved: {field}: the line has no shield wires." in out.decode()
        assert f"{field}: the line has no shield wires" in table.skipped
    assert table.report() == out.decode()


def values_named(error, file):
    """The values a failed point's error names: 'F (x=1): ...' gives 'x=1'."""
    prefix = str(file) + " ("
    assert error.startswith(prefix), error
    return error[len(prefix):error.index("): ")]


def test_both_faces_name_the_values_of_the_same_failing_points(study_program, tmp_path):
    # A sweep and a grid: each failed row names its values.
    _, err, status = run_study(study_program, "sweep", BASE_FILE, "-f", "csv",
                               "--vary", "footing_value=0:10:5", "--vary", "tower_height=35:40:5")
    assert status == 1
    study_named = [values_named(line[len("taven-study: "):], BASE_FILE)
                   for line in err.decode().splitlines()]
    results = taven.sweep(str(BASE_FILE), "footing_value", "0:10:5",
                          second=("tower_height", "35:40:5"))
    python_named = [values_named(r.error, BASE_FILE) for r in results if not r.ok]
    assert study_named == python_named == ["footing_value=0, tower_height=35",
                                           "footing_value=0, tower_height=40"]
    # A target: its distinct failures, at the values that gave them.
    _, err, status = run_study(study_program, "target", BASE_FILE, "--vary",
                               "footing_value=0:40", "--at-most", "1")
    assert "(at footing_value=0)" in err.decode()
    answer = taven.target(str(BASE_FILE), "footing_value", 0, 40, at_most=1)
    assert [values_named(f.error, BASE_FILE) for f in answer.failures] == ["footing_value=0"]
    # Sensitivity of a line whose calculation fails at every move: each move
    # names its field, value and share in both faces.
    line = base()
    line.footing[9] = 0
    zero = tmp_path / "ZERO.DAT"
    line.write(str(zero))
    _, err, status = run_study(study_program, "sensitivity", zero)
    assert status == 1
    table = taven.sensitivity(line)
    down = table.entries[0]["down"]
    named = values_named(down.error, BASE_FILE)
    assert named.startswith(table.entries[0]["field"] + " ") and named.endswith(", -10%")
    assert named in err.decode()


def test_every_format_of_sensitivity_carries_the_warnings(study_program):
    double = EXAMPLES / "DOUBLE.DAT"  # sw_height's -20 % end is below the highest phase
    table_out, _, _ = run_study(study_program, "sensitivity", double, "--by", "20%")
    csv_out, _, _ = run_study(study_program, "sensitivity", double, "--by", "20%", "-f", "csv")
    text = table_out.decode()
    assert "32[1]" in text and "[1] shield wire not above the highest phase:" in text
    sw_height = [row for row in csv_out.decode().splitlines() if row.startswith("sw_height,")][0]
    assert sw_height.endswith(",shield wire not above the highest phase,")
    result = taven.sensitivity(str(double), by="20%")
    assert result.report() == text and result.report("csv") == csv_out.decode()


def test_the_fewest_towers_are_the_footing_commands(study_program):
    out, _, status = run_study(study_program, "footing", BASE_FILE, "--measured", MEASURED,
                               "--column", "footing_ohm", "--improve-to", "10", "--at-most", "2",
                               "-f", "csv")
    assert status == 0
    rows = out.decode().splitlines()[1:]
    answer = taven.footing(str(BASE_FILE), MEASURED, column="footing_ohm", improve_to="10",
                           at_most=2)
    assert answer.fewest == int(rows[-1].split(",")[0]) == len(rows) - 1
    last = answer.steps[-1]
    assert last["meets"] and last["result"].total_km <= 2
    assert [s["result"].total_km for s in answer.steps] == \
        [float(r.split(",")[8]) for r in rows]
    measured, _, _ = run_study(study_program, "footing", BASE_FILE, "--measured", MEASURED,
                               "--column", "footing_ohm", "-f", "csv")
    assert taven.footing(str(BASE_FILE), MEASURED, column=3).measured.total_km == \
        float(measured.decode().splitlines()[1].split(",")[8])


# A wrong argument: its type or value named in the module's words, never the
# binding library's message.
WRONG_ARGUMENTS = [
    (lambda line: taven.sweep(line, "tower_height", ["40 m"]), TypeError,
     "values of tower_height must be a number, not a text, '40 m'"),
    (lambda line: taven.sweep(line, "tower_height", None), TypeError,
     "values must be 'START:STOP:STEP' or a sequence of numbers, not NoneType"),
    (lambda line: taven.run(line, build=None), TypeError,
     "build must be '1.7' or '1.6' (or the number 1.7 or 1.6), not NoneType"),
    (lambda line: taven.run(line, build=1.5), ValueError,
     "build must be '1.7' or '1.6' (or the number 1.7 or 1.6), not 1.5"),
    (lambda line: taven.run(line, beta=[1]), TypeError, "beta must be a number, not list"),
    (lambda line: taven.run(line, beta=1j), TypeError, "beta must be a number, not complex"),
    (lambda line: taven.run(None), TypeError,
     "line must be a taven.Line or the path of a line data file, not NoneType"),
    (lambda line: taven.target(line, "tower_height", None, 50, at_most=2), TypeError,
     "low must be a number, not NoneType"),
    (lambda line: taven.target(line, "tower_height", 30, 50, at_most="2"), TypeError,
     "at_most must be a number, not a text, '2'"),
    (lambda line: taven.target(line, "tower_height", 30, 50, at_most=2, samples=2.5), TypeError,
     "samples must be a whole number, not float"),
    (lambda line: taven.sensitivity(line, by=10), TypeError, "by must be a str, not int"),
    (lambda line: taven.run_many(line), TypeError,
     "lines must be a sequence of Lines or paths, not Line"),
    (lambda line: setattr(line, "tower_height", 10 ** 40), ValueError,
     "tower_height cannot be 1e+40: a line data file's number holds at most 3.4e38"),
    (lambda line: setattr(line, "tower_height", 10 ** 400), ValueError,
     "tower_height must be a number that a float holds, not an int that large"),
    (lambda line: setattr(line, "conductor_diameter", "40 mm"), TypeError,
     "conductor_diameter must be a number, not a text, '40 mm'"),
    (lambda line: setattr(line, "conductor_diameter", None), TypeError,
     "conductor_diameter must be a number, not NoneType"),
    (lambda line: line.write("x\0y"), ValueError,
     "path holds a NUL byte, which no file name can hold: 'x\\x00y'"),
    (lambda line: taven.read_line(b"BASE.DAT\0junk"), ValueError,
     "path holds a NUL byte, which no file name can hold"),
]


@pytest.mark.parametrize("call,error,words", WRONG_ARGUMENTS,
                         ids=[w[2][:40] for w in WRONG_ARGUMENTS])
def test_a_wrong_argument_is_named_in_words(base_line, tmp_path, monkeypatch, call, error, words):
    monkeypatch.chdir(tmp_path)
    before = base_line.to_text()
    with pytest.raises(error) as raised:
        call(base_line)
    assert words in str(raised.value)
    assert "cast" not in str(raised.value) and "incompatible" not in str(raised.value)
    assert base_line.to_text() == before
    assert list(tmp_path.iterdir()) == []  # Line.write('x\0y') wrote no 'x'


@pytest.mark.parametrize("build,version", [("1.7", "1.7"), ("1.6", "1.6"), (1.7, "1.7"),
                                           (1.6, "1.6")])
def test_the_build_is_named_by_its_text_or_its_number(base_line, build, version):
    assert taven.run(base_line, build=build).build == version


def test_the_module_neither_includes_nor_links_the_command_line():
    for source in (SOURCE_DIR / "python").glob("*.[ch]*"):
        assert '#include "study/commands/' not in source.read_text(), source
    module = open(taven.__file__, "rb").read()
    # No symbol of the command-line parser (its names are mangled as N3CLI...).
    assert b"N3CLI" not in module and b"CLI11" not in module
