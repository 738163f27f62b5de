"""Lines from Python: line data files read and written byte for byte, fields
by name stored as the entry screens store them, refusals and damaged files
with the words the programs give."""

import struct

import pytest
import taven

from conftest import BASE_FILE, CORPUS_DIR, SOURCE_DIR, csv_rows, run_study


def single(value):
    """The single-precision value nearest to the number."""
    return struct.unpack("f", struct.pack("f", value))[0]


def test_every_corpus_file_reads_and_writes_back_byte_for_byte(tmp_path):
    files = sorted(CORPUS_DIR.glob("*.DAT"))
    for path in files:
        data = path.read_bytes()
        line = taven.Line.from_text(data)
        assert line.to_text() == data, path.name
        assert taven.read_line(str(path)) == line
    line.write(tmp_path / "BACK.DAT")
    assert (tmp_path / "BACK.DAT").read_bytes() == files[-1].read_bytes()


def test_read_modify_write_read_round_trips_and_taven_study_computes_the_same(
        study_program, tmp_path, base_line):
    line = base_line
    line.line_name = "Raised tower"
    line.tower_height = 45.5
    line.phases[2].insulation_length = 3.3
    line.phases[1].kind = "dc"
    line.shield_wires[0].height = 41
    line.footing = [110, 95, 80, 70, 60, 50, 40, 30, 20, 12.5]
    line.footing[9] = 11
    path = tmp_path / "RAISED.DAT"
    line.write(path)
    back = taven.read_line(str(path))
    assert back == line
    assert path.read_bytes() == line.to_text() == back.to_text()
    assert (back.tower_height, back.phases[2].insulation_length, back.phases[1].kind) == (
        45.5, single(3.3), "DC")
    assert back.footing.tolist() == [110, 95, 80, 70, 60, 50, 40, 30, 20, 11]
    # The other rows and fields are the file's.
    assert back.phases[0].insulation_length == 3 and back.span_length == 300
    out, _, status = run_study(study_program, "run", "--format", "csv", path)
    assert status == 0
    [row] = csv_rows(out)
    assert taven.run(back).printed == {k: row[k] for k in taven.run(back).printed}


def test_numbers_are_stored_as_a_typed_number_is(base_line):
    line = base_line
    line.span_length = 0.1
    assert line.span_length == single(0.1)
    line.tower_height = 2**24 + 1  # no single holds it: the nearest one
    assert line.tower_height == 2**24
    line.thunder_days = 35
    assert isinstance(line.thunder_days, float) and line.thunder_days == 35
    line.phases[0].x = -7.25
    assert b"-7.25" in line.to_text()


REFUSED = [
    ("unit_system", 3, "unit_system must be 1 (English units) or 2 (metric units), not 3"),
    ("unit_system", 1.5, "unit_system must be 1 (English units) or 2 (metric units), not 1.5"),
    ("phase_count", 13, "phase_count must be at most 12, not 13"),
    ("shield_wire_count", 3, "shield_wire_count must be at most 2, not 3"),
    ("exposed_count", 5, "exposed_count must be at most 4, not 5"),
    ("subconductor_count", 0, "subconductor_count must be from 1 to 4, not 0"),
    ("subconductor_count", 5, "subconductor_count must be from 1 to 4, not 5"),
    ("tower_type", 2.5, "tower_type must be a whole number from 1 to 4 (1 conical, 2 H-frame, "
                        "3 cylindrical, 4 waist), not 2.5"),
    ("tower_type", 0, "tower_type must be a whole number from 1 to 4"),
    ("tower_height", 1e39, "tower_height must be a number of at most 3.4028235E+38 in size "
                           "(a single-precision value), not 1e+39"),
    ("span_length", float("nan"), "span_length must be a number of at most 3.4028235E+38"),
    ("span_length", float("-inf"), "span_length must be a number of at most 3.4028235E+38"),
    ("line_name", "North, South", "line_name: No commas in name, please."),
    ("line_name", '"Quoted" line', "line_name: a name that begins with a double quote cannot be "
                                    "stored"),
    ("line_name", ' 12" spacing', "line_name: a name with a double quote and leading blanks "
                                  "cannot be stored"),
    ("line_name", 'two\r\n"lines"', "line_name: a name with a double quote and a line end cannot "
                                    "be stored"),
    ("line_name", "end\x1a", "line_name: a name with a Ctrl-Z byte cannot be stored"),
]


@pytest.mark.parametrize("field,value,words", REFUSED)
def test_a_value_the_entry_screens_refuse_raises_with_the_accepted_range(
        base_line, field, value, words):
    before = base_line.to_text()
    with pytest.raises(ValueError) as refused:
        setattr(base_line, field, value)
    assert words in str(refused.value)
    assert base_line.to_text() == before


def test_the_ranges_take_what_the_screens_take(base_line):
    line = base_line
    for field, values in [("unit_system", [1, 2]), ("phase_count", [12, 0, -1]),
                          ("shield_wire_count", [2, 0, -1]), ("exposed_count", [4, 0]),
                          ("subconductor_count", [1, 4, 2.5]), ("tower_type", [1, 2, 3, 4])]:
        for value in values:
            setattr(line, field, value)
            assert getattr(line, field) == value


def test_refused_texts_of_the_tables(base_line):
    with pytest.raises(ValueError, match="kind: a kind with both a comma and a double quote cannot "
                                         "be stored"):
        base_line.phases[0].kind = 'A,"C'
    with pytest.raises(ValueError, match="footing takes ten values, not 9"):
        base_line.footing = [1] * 9
    with pytest.raises(TypeError):
        base_line.tower_height = "40"
    assert base_line.phases[0].kind == "AC" and base_line.footing[0] == 100


def test_the_entry_screens_rules_for_a_stored_value(base_line):
    line = base_line  # metric, span 300 m
    line.conductor_sag = 0
    line.shield_wire_sag = 0
    assert (line.conductor_sag, line.shield_wire_sag) == (single(6.3), single(4.05))
    line.conductor_sag = 7
    assert line.conductor_sag == 7
    line.tower_base_diameter = 0.1
    line.tower_mid_width = 0.3
    assert (line.tower_base_diameter, line.tower_mid_width) == (single(0.2), single(0.3))
    line.thunder_hours = 50
    line.thunder_days = 0
    assert line.thunder_days == single(39.75215)
    line.thunder_hours = -1
    with pytest.raises(ValueError, match="thunder_days 0: ERROR IN LINE 2001  ERROR CODE 5"):
        line.thunder_days = 0
    assert line.thunder_days == single(39.75215)
    for typed, stored in [("ac", "AC"), ("dc", "DC"), ("Dc", "Dc"), ("", "")]:
        line.phases[0].kind = typed
        assert line.phases[0].kind == stored
    line.unit_system = 1  # English: nothing converted, the minimum in feet
    line.span_length = 1000
    line.conductor_sag = 0
    line.tower_top_diameter = 0.1
    assert (line.conductor_sag, line.tower_top_diameter) == (single(21.336), single(0.656))


def test_tables_follow_their_counts_and_keep_their_slots(base_line):
    line = base_line
    assert [len(line.phases), len(line.shield_wires), len(line.exposed)] == [3, 2, 2]
    phase = line.phases[-1]
    assert (phase.number, phase.x) == (3, 5)
    line.phase_count = 2
    assert len(line.phases) == 2
    with pytest.raises(IndexError):
        line.phases[2]
    line.phase_count = 3
    assert line.phases[2].x == 5  # the slot kept its row
    copy = line.copy()
    copy.phases[0].height = 50
    del copy
    assert line.phases[0].height == 35
    assert "TAVEN 1.7 Base Case" in repr(line) and "3 phases" in repr(line)
    assert repr(line.phases[0]) == (
        "<taven.Phase 1: x=-5 height=35 insulation_length=3 voltage=500 angle=0 kind='AC'>")


def damaged_files(tmp_path):
    base = BASE_FILE.read_bytes()
    lines = base.split(b"\r\n")
    cases = {
        "SHORT.DAT": b"\r\n".join(lines[:6]) + b"\r\n",
        "PHASES.DAT": base.replace(lines[1], b" 2             13            2", 1),
        "EMPTY.DAT": b"",
    }
    for name, data in cases.items():
        (tmp_path / name).write_bytes(data)
    return list(cases) + ["MISSING.DAT"]


def test_a_damaged_file_raises_with_the_step_code_and_words_of_taven_study(
        study_program, tmp_path):
    for name in damaged_files(tmp_path):
        _, err, status = run_study(study_program, "run", name, cwd=tmp_path)
        assert status == 1
        with pytest.raises(taven.LineFileError) as error:
            taven.read_line(tmp_path / name)
        words = str(error.value)
        assert err.decode() == f"taven-study: {str(tmp_path / name)[len(str(tmp_path)) + 1:]}" \
            f"{words[len(str(tmp_path / name)):]}\n"
        assert error.value.file == str(tmp_path / name)
        if name == "PHASES.DAT":
            assert words.endswith(': not a line data file: record 2 should hold the unit system '
                                  '(1 or 2), the number of phases (0 to 12) and the number of '
                                  'shield wires (0 to 2), not "2", "13", "2"')
        elif name != "MISSING.DAT":
            assert f"ERROR IN LINE {error.value.step}  ERROR CODE {error.value.code}: " in words
            with pytest.raises(taven.LineFileError) as from_text:
                taven.Line.from_text((tmp_path / name).read_bytes())
            assert (from_text.value.step, from_text.value.code) == (
                error.value.step, error.value.code)
            assert from_text.value.file is None
    with pytest.raises(taven.LineFileError) as error:
        taven.read_line(tmp_path / "PHASES.DAT")
    assert (error.value.step, error.value.code) == (3109, 13)


def test_a_failed_write_gives_the_save_message(tmp_path, base_line):
    target = tmp_path / "no folder" / "LINE.DAT"
    with pytest.raises(taven.LineFileError) as error:
        base_line.write(target)
    assert str(error.value) == f"{target}: PATH NOT FOUND (ERROR CODE 76)"
    assert error.value.code == 76 and not target.exists()


def test_names_keep_every_byte(tmp_path, base_line):
    base_line.line_name = b"Linie \xfc\xe9 \x01"
    assert base_line.to_text().startswith(b"Linie \xfc\xe9 \x01\r\n")
    assert base_line.line_name == "Linie \udcfc\udce9 \x01"
    base_line.line_name = "Ligne électrique"
    assert base_line.to_text().startswith("Ligne électrique\r\n".encode())
    path = tmp_path / "NAME.DAT"
    base_line.write(path)
    assert taven.read_line(path).line_name == "Ligne électrique"
    assert taven.run(base_line).line_name == "Ligne électrique"


# Texts a line data file holds bare, quoted, or (the last ones) not at all;
# each written by Line.write reads back as the same line, or is refused at
# the assignment, before anything is written.
HOSTILE_TEXTS = [
    ("line_name", "  North  ", b'"  North  "\r\n'),
    ("line_name", '12" spacing', b'12" spacing\r\n'),
    ("line_name", "two\r\nlines", b'"two\r\nlines"\r\n'),
    ("line_name", "Ligne \udc82\udc8a", b"Ligne \x82\x8a\r\n"),
    ("line_name", "N" * 255, b"N" * 255 + b"\r\n"),
    ("kind", "A,C", b'"A,C"\r\n'),
    ("kind", "", b'""\r\n'),
    ("kind", " DC", b'" DC"\r\n'),
    ("line_name", 'a "b"\nc', None),
    ("kind", '"AC', None),
    ("kind", 'A,"C', None),
]


@pytest.mark.parametrize("field,text,in_file", HOSTILE_TEXTS)
def test_every_text_written_reads_back_or_is_refused(tmp_path, base_line, field, text, in_file):
    owner = base_line if field == "line_name" else base_line.phases[1]
    if in_file is None:
        with pytest.raises(ValueError, match="cannot be stored"):
            setattr(owner, field, text)
        return
    setattr(owner, field, text)
    path = tmp_path / "LINE.DAT"
    base_line.write(path)
    assert in_file in path.read_bytes()
    back = taven.read_line(path)
    assert back == base_line and back.to_text() == path.read_bytes()
    assert getattr(back if field == "line_name" else back.phases[1], field) == text


def test_a_file_that_is_not_a_line_data_file_is_refused():
    measured = SOURCE_DIR / "examples" / "measured_footings.csv"
    with pytest.raises(taven.LineFileError) as error:
        taven.read_line(measured)
    assert str(error.value) == (
        f'{measured}: not a line data file: record 2 should hold the unit system (1 or 2), the '
        'number of phases (0 to 12) and the number of shield wires (0 to 2), not "structure", '
        '"footing_ohm", "T001"')
    assert (error.value.step, error.value.code) == (3109, 13)
    with pytest.raises(taven.LineFileError, match="not a line data file: it holds NUL bytes"):
        taven.Line.from_text("Line\r\n2 3 2\r\n".encode("utf-16-le"))
