"""Long calls: Ctrl-C stops run_many, sweep, target, footing and route
within a fraction of a second, leaving no thread running; progress=True
draws taven-study's bar on sys.stderr."""

import os
import subprocess
import sys
import textwrap

import pytest
import taven

from conftest import BASE_FILE, SOURCE_DIR

EXAMPLES = SOURCE_DIR / "examples"

# Each call takes many seconds when nothing stops it.
LONG_CALLS = {
    "run_many": "taven.run_many([line] * 2_000_000, jobs=4)",
    "sweep": "taven.sweep(line, 'footing_scale', [1.0] * 2_000_000, jobs=4)",
    "target": "taven.target(line, 'footing_scale', 0.5, 20, at_most=2, samples=100000,"
              " tolerance=1e-9)",
    "footing": "taven.footing(line, towers, improve_to=1, at_most=0.001, jobs=4)",
    "route": "taven.route([{'section': 'A', 'line': line_file, 'length': 10,"
             " 'measured': towers}], improve_to=1, at_most=0.001, jobs=4)",
}

PROGRAM = """
import os, signal, sys, threading, time
import taven
line_file = sys.argv[1]
line = taven.read_line(line_file)
towers = sys.argv[2]
tasks = lambda: len(os.listdir("/proc/self/task"))
before = tasks()
sent = []
def interrupt():
    sent.append(time.monotonic())
    os.kill(os.getpid(), signal.SIGINT)
threading.Timer(0.5, interrupt).start()
try:
    {call}
    print("finished")
except KeyboardInterrupt:
    stopped = time.monotonic() - sent[0]
    time.sleep(0.1)
    print(f"stopped {{stopped:.3f}} threads {{tasks() - before}}")
"""


@pytest.mark.parametrize("call", LONG_CALLS.values(), ids=LONG_CALLS.keys())
def test_ctrl_c_stops_a_long_call_within_a_second(tmp_path, call):
    towers = tmp_path / "towers.csv"
    towers.write_text("ohm\n" + "".join(f"{20 + n % 97}.5\n" for n in range(500_000)))
    done = subprocess.run(
        [sys.executable, "-c", PROGRAM.format(call=call), str(BASE_FILE), str(towers)],
        capture_output=True, text=True, timeout=120)
    words = done.stdout.split()
    assert words[:1] == ["stopped"], done.stdout + done.stderr
    assert float(words[1]) < 1.0
    assert words[3] == "0"  # no thread of the call left running


def run_with_progress(code, delay="0"):
    environment = dict(os.environ, TAVEN_STUDY_PROGRESS_DELAY_MS=delay)
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code), str(BASE_FILE)],
                          capture_output=True, text=True, env=environment, timeout=120)


def test_progress_draws_the_bar_on_python_stderr_and_erases_it():
    done = run_with_progress("""
        import io, sys, taven
        line = taven.read_line(sys.argv[1])
        captured = io.StringIO()
        sys.stderr = captured
        results = taven.sweep(line, "footing_scale", [1.0] * 5000, jobs=2, progress=True)
        many = taven.run_many([line] * 3000, jobs=2, progress=True)
        quiet = taven.run_many([line] * 3000, jobs=2)
        sys.stderr = sys.__stderr__
        print(len(results), len(many), repr(captured.getvalue()))
        """)
    assert done.returncode == 0, done.stderr
    count, many, shown = done.stdout.split(" ", 2)
    assert (count, many) == ("5000", "3000")
    assert "/5000" in shown and "/3000" in shown and "[#" in shown
    assert shown.rstrip("'\n").endswith("\\r")  # erased when done
    assert done.stderr == ""  # nothing on the process's own standard error


def test_progress_takes_true_or_false(base_line):
    with pytest.raises(TypeError, match="progress must be True or False, not str"):
        taven.run_many([base_line], progress="yes")
