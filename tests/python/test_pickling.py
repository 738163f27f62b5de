"""Lines, results and answers pickle and come back equal, every single bit
for bit; unpickling is reading, so a state that no line data file or no
calculation gives is refused."""

import math
import pickle
import struct

import pytest
import taven

from conftest import BASE_FILE, CORPUS_DIR, SOURCE_DIR

EXAMPLES = SOURCE_DIR / "examples"
MEASURED = EXAMPLES / "measured_footings.csv"


def singles(line):
    """Every single of a line, table slots beyond the counts too, as bits."""
    values = [line.unit_system, line.phase_count, line.shield_wire_count, line.thunder_days,
              line.thunder_hours, line.exposed_count, line.subconductor_count,
              line.subconductor_spacing, line.conductor_diameter, line.shield_wire_diameter,
              line.span_length, line.conductor_sag, line.shield_wire_sag, line.tower_type,
              line.tower_height, line.tower_base_diameter, line.tower_mid_width,
              line.tower_top_diameter, line.mid_to_top, *line.footing]
    counts = (line.phase_count, line.shield_wire_count, line.exposed_count)
    line.phase_count, line.shield_wire_count, line.exposed_count = 12, 2, 4
    for phase in line.phases:
        values += [phase.x, phase.height, phase.insulation_length, phase.voltage, phase.angle]
        values.append(phase.kind)
    for wire in line.shield_wires:
        values += [wire.x, wire.height]
    for exposed in line.exposed:
        values += [exposed.phase, exposed.nearest_shield]
    line.phase_count, line.shield_wire_count, line.exposed_count = counts
    return [struct.pack("<f", v) if not isinstance(v, str) else v for v in values]


def round_trip(thing):
    return pickle.loads(pickle.dumps(thing))


def test_a_line_comes_back_bit_for_bit_with_what_its_file_does_not_hold(base_line):
    base_line.thunder_hours = 0.1               # not in line data files
    base_line.phase_count = 5                    # slots 4 and 5 shown ...
    base_line.phases[4].insulation_length = 1 / 3
    base_line.phases[4].kind = "dc"
    base_line.phase_count = 3                    # ... and hidden again
    base_line.span_length = 301.123456789       # every digit a single holds
    base_line.tower_height = -0.0
    back = round_trip(base_line)
    assert back == base_line
    assert singles(back) == singles(base_line)
    assert (back.file, back.changed) == (base_line.file, True)
    assert back.to_text() == base_line.to_text()


def test_every_corpus_line_comes_back_bit_for_bit():
    for path in sorted(CORPUS_DIR.glob("*.DAT")):
        try:
            line = taven.read_line(str(path))
        except taven.LineFileError:
            continue
        back = round_trip(line)
        assert singles(back) == singles(line), path
        assert back.to_text() == line.to_text()


def test_results_come_back_with_their_figures(base_line):
    computed = taven.run(base_line, build="1.6", beta=0.7)
    failed = taven.sweep(base_line, "footing_value", [0])[0]
    unread = taven.run_many(["NO SUCH FILE.DAT"])[0]
    for result in (computed, failed, unread):
        back = round_trip(result)
        assert back == result
        assert (back.ok, back.error, back.file, back.line_name, back.build, back.beta_given) == \
            (result.ok, result.error, result.file, result.line_name, result.build,
             result.beta_given)
        assert back.row() == result.row()
        assert [struct.pack("<f", v) for v in back.stored.values()] == \
            [struct.pack("<f", v) for v in result.stored.values()]
    assert round_trip(computed).results_text() == computed.results_text()
    assert "(footing_value=0)" in round_trip(failed).error
    grid = taven.sweep(base_line, "footing_scale", [0.5, 1], second=("tower_height", [35, 40]))
    back = round_trip(grid)
    assert back == grid and back.rows() == grid.rows() and back.columns == grid.columns


def test_answers_come_back_equal(base_line):
    answers = [
        taven.target(base_line, "footing_scale", 0.5, 2, at_most=2, build="1.6", beta=0.8),
        taven.sensitivity(base_line, by="25%", units="mi"),
        taven.footing(base_line, MEASURED, column="footing_ohm", id_column="tower",
                      improve_to=10, at_most=3),
        taven.footing(base_line, MEASURED, column=3),
        taven.route(EXAMPLES / "route.csv", improve_to=10, at_most=3),
        taven.route([{"section": "A", "line": base_line, "length": "12.5", "flash_density": 2,
                      "measured": str(MEASURED), "measured_column": "footing_ohm"},
                     {"section": "B", "line": str(BASE_FILE), "length": 3,
                      "thunder_hours": 90}], improve_to=10, at_most_per_year=0.5,
                    length_unit="mi"),
    ]
    for answer in answers:
        back = round_trip(answer)
        assert back == answer
        assert back.rows() == answer.rows()
        assert back.report() == answer.report()
        assert stored_bits(back) == stored_bits(answer)


def results_of(answer):
    """The Results an answer holds."""
    if isinstance(answer, taven.TargetAnswer):
        return [s["result"] for s in answer.samples] + answer.failures
    if isinstance(answer, taven.SensitivityTable):
        return [answer.base] + [e[end] for e in answer.entries for end in ("down", "up")]
    if isinstance(answer, taven.FootingAnswer):
        return [answer.line_result, answer.measured] + [s["result"] for s in answer.steps]
    return []


def stored_bits(answer):
    bits = [[struct.pack("<f", v) for v in r.stored.values()] for r in results_of(answer)]
    if isinstance(answer, taven.FootingAnswer):
        bits.append([struct.pack("<f", v) for v in answer.footing])
    return bits


def state_of(thing):
    return thing.__getstate__()


def with_item(state, index, value):
    return state[:index] + (value,) + state[index + 1:]


def test_a_forged_line_state_is_refused(base_line):
    state = state_of(base_line)
    text, packed = state[3], state[4]
    forged = [
        # a name a line data file cannot hold, as an entry refuses it
        (with_item(state, 3, text.replace(b"TAVEN 1.7 Base Case", b'"Quoted" line')),
         (taven.LineFileError, ValueError)),
        # a value other than the file's text holds (the first single, the unit system)
        (with_item(state, 4, struct.pack("<f", 1.0) + packed[4:]), ValueError),
        (with_item(state, 4, struct.pack("<f", math.nan) + packed[4:]), ValueError),
        (with_item(state, 4, packed[:-1]), ValueError),
        (with_item(state, 3, b"1\r\n"), taven.LineFileError),
        (with_item(state, 5, (b"A,\x1a",) * 13), ValueError),
        (with_item(state, 0, 99), ValueError),
        ((1, 2), ValueError),
    ]
    for bad, error in forged:
        line = taven.Line.__new__(taven.Line)
        with pytest.raises(error):
            line.__setstate__(bad)


def test_a_forged_result_is_refused(base_line):
    state = state_of(taven.run(base_line))
    rates = state[10]
    forged = [
        with_item(state, 10, struct.pack("<f", 0.001) + rates[4:]),  # figures it does not give
        with_item(state, 3, "1.5"),                                   # a build that is none
        with_item(state, 4, -1.0),                                    # a BETA taven refuses
        with_item(state, 1, None),                                    # figures of no line
        with_item(state, 5, ("height",)),                             # a field that is none
    ]
    for bad in forged:
        result = taven.Result.__new__(taven.Result)
        with pytest.raises(ValueError):
            result.__setstate__(bad)


def test_a_forged_answer_is_refused(base_line):
    route = state_of(taven.route([{"section": "A", "line": base_line, "length": 10}]))
    section = route[3][0]
    forged_section = section[:5] + ("0",) + section[6:]  # a length no route takes
    answer = taven.RouteAnswer.__new__(taven.RouteAnswer)
    with pytest.raises(ValueError, match="is not a length above 0"):
        answer.__setstate__(route[:3] + ([forged_section],) + route[4:])
    footing = state_of(taven.footing(base_line, MEASURED, column=3))
    towers = footing[3]
    forged_towers = ([(-5.0, 2, b"")],) + towers[1:]  # no positive resistance
    answer = taven.FootingAnswer.__new__(taven.FootingAnswer)
    with pytest.raises(ValueError):
        answer.__setstate__(footing[:3] + (forged_towers,) + footing[4:])
    target = state_of(taven.target(base_line, "footing_scale", 0.5, 2, at_most=2))
    answer = taven.TargetAnswer.__new__(taven.TargetAnswer)
    with pytest.raises(ValueError, match="must run from a lower to a higher value"):
        answer.__setstate__(target[:3] + (2.0, 0.5) + target[5:])
