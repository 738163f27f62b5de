"""How fast the Python module is, measured from Python: the import, one
taven.run, and run_many's lines per second on one thread and on every core.

Usage: PYTHONPATH=BUILD/python python3 bench/python_module_bench.py [LINE_FILES_FOLDER]

Each figure is the best of a few repetitions (the least disturbed by other
work on the machine). Without a folder, the corpus lines of the repository
are computed. Not a test: it prints the figures and checks nothing."""

import os
import pathlib
import subprocess
import sys
import time


def best_of(repeats, work):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        work()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    here = pathlib.Path(__file__).resolve().parent
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else (
        here.parent / "tests" / "golden" / "corpus" / "lines")
    files = sorted(str(p) for p in folder.glob("*.DAT"))
    if not files:
        sys.exit(f"no line data files in {folder}")

    imports = []
    for _ in range(5):
        done = subprocess.run(
            [sys.executable, "-c",
             "import time; s = time.perf_counter(); import taven; "
             "print(time.perf_counter() - s)"],
            capture_output=True, text=True, check=True)
        imports.append(float(done.stdout))
    print(f"import taven: {min(imports) * 1000:.1f} ms")

    import taven
    base = taven.read_line(str(here.parent / "tests" / "fixtures" / "BASE.DAT"))
    once = best_of(20, lambda: taven.run(base))
    print(f"one taven.run ({base.line_name}): {once * 1000:.3f} ms")
    text = best_of(20, lambda: taven.run(base).results_text())
    print(f"one taven.run and its results_text(): {text * 1000:.3f} ms")
    read = best_of(5, lambda: [taven.read_line(f) for f in files])
    print(f"taven.read_line: {read / len(files) * 1000:.3f} ms a file")

    # Enough lines that each measurement takes a good part of a second.
    lines = [taven.read_line(f) for f in files] * max(1, 30000 // len(files))
    threads = os.cpu_count() or 1
    for jobs in sorted({1, 2, 4, 8, threads}):
        if jobs > threads:
            continue
        seconds = best_of(3, lambda: taven.run_many(lines, jobs=jobs))
        print(f"run_many, {len(lines)} lines, jobs={jobs}: {len(lines) / seconds:,.0f} lines/s")
    files = files * max(1, 30000 // len(files))
    seconds = best_of(3, lambda: taven.run_many(files, jobs=threads))
    print(f"run_many from the files, jobs={threads}: {len(files) / seconds:,.0f} lines/s")


if __name__ == "__main__":
    main()
