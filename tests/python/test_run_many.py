"""run_many on several threads: the results of one thread, in input order;
run_many, run, sweep, target and sensitivity computed while the interpreter is
free for other threads."""

import sys
import threading
import time

import pytest
import taven

from conftest import CORPUS_DIR


def comparable(results):
    return [(r.file, r.ok, r.error, r.printed, r.stored, r.beta, r.results_text())
            for r in results]


def test_eight_threads_give_the_results_of_one():
    files = [str(p) for p in sorted(CORPUS_DIR.glob("*.DAT"))]
    lines = [taven.read_line(f) for f in files[:100]] + files[100:]
    one = taven.run_many(lines, jobs=1)
    eight = taven.run_many(lines, jobs=8)
    assert len(one) == len(eight) == len(files)
    assert [r.file for r in eight] == files
    assert comparable(one) == comparable(eight)
    assert comparable(taven.run_many(lines, jobs=8, build="1.6", beta=0.7)) == comparable(
        taven.run_many(lines, jobs=1, build="1.6", beta=0.7))


# Each call that computes, made often enough to take some milliseconds;
# true when every result was computed.
CALLS = {
    "run_many": lambda line: all(r.ok for r in taven.run_many([line] * 3000, jobs=2)),
    "run": lambda line: all(taven.run(line).ok for _ in range(3000)),
    "sweep": lambda line: all(r.ok for r in taven.sweep(line, "footing_scale", "0.5:20:0.01",
                                                         jobs=2)),
    "target": lambda line: all(taven.target(line, "footing_scale", 0.5, 2, at_most=2).found
                               for _ in range(30)),
    "sensitivity": lambda line: all(taven.sensitivity(line).complete for _ in range(100)),
}


@pytest.mark.parametrize("call", CALLS.values(), ids=CALLS.keys())
def test_the_interpreter_runs_other_threads_meanwhile(base_line, call):
    """The calculation holds no interpreter lock: another Python thread runs
    while a call computes. The switch interval is made so long that the
    lock changes hands only where a thread gives it up (the counter at each
    sleep(0), the call only if it releases the lock): with the lock held
    through the call the counter would not count once during it."""
    state = {"in_call": False, "done": False, "count": 0}

    def count():
        while not state["done"]:
            if state["in_call"]:
                state["count"] += 1
            time.sleep(0)

    interval = sys.getswitchinterval()
    sys.setswitchinterval(100)
    counter = threading.Thread(target=count)
    counter.start()
    try:
        state["in_call"] = True
        computed = call(base_line)
        state["in_call"] = False
    finally:
        state["done"] = True
        counter.join()
        sys.setswitchinterval(interval)
    assert computed
    assert state["count"] > 10


@pytest.mark.parametrize("jobs", [0, -1, 1025])
def test_a_number_of_threads_no_study_takes_is_refused(base_line, jobs):
    with pytest.raises(ValueError, match="jobs must be from 1 to 1024"):
        taven.run_many([base_line], jobs=jobs)


def test_options_are_checked_before_any_work(base_line):
    with pytest.raises(ValueError, match="build must be '1.7' or '1.6', not '1.5'"):
        taven.run(base_line, build="1.5")
    assert len(taven.run_many([])) == 0
