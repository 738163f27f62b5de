"""Lines per second of examples/cluster_study.py on a Dask LocalCluster of
1, 2 and 4 worker processes (one thread each, run_many on one thread in
each), beside run_many in this one process on 1, 2 and 4 threads, for the
same lines (Line objects sent pickled to the workers, rows gathered in
order). A sweep of one line over many values is timed the same way.

Usage: PYTHONPATH=BUILD/python python3 bench/cluster_bench.py [LINES]

LINES is the number of lines computed (default 40,000: the corpus lines of
the repository, repeated). Each figure is the best of three runs; the
cluster's start-up is outside the timing. Not a test: it prints the figures
and checks only that the cluster's rows are those of one process."""

import pathlib
import sys
import time

import distributed
import taven

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "examples"))
import cluster_study  # noqa: E402


def best_of(repeats, work):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        work()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 40_000
    files = sorted((HERE.parent / "tests" / "golden" / "corpus" / "lines").glob("*.DAT"))
    corpus = [taven.read_line(str(f)) for f in files]
    lines = [corpus[n % len(corpus)] for n in range(count)]
    line = taven.read_line(str(HERE.parent / "tests" / "fixtures" / "BASE.DAT"))
    values = [0.5 + (n % 1000) / 500 for n in range(count)]
    expected = taven.run_many(lines).rows()

    print(f"{count} lines; lines per second (seconds)")
    print("| where | run_many of the lines | sweep of one line |")
    print("|---|---|---|")
    for threads in (1, 2, 4):
        many = best_of(3, lambda: taven.run_many(lines, jobs=threads))
        sweep = best_of(3, lambda: taven.sweep(line, "footing_scale", values, jobs=threads))
        print(f"| one process, {threads} thread{'s' if threads > 1 else ''} | "
              f"{count / many:,.0f} ({many:.2f} s) | {count / sweep:,.0f} ({sweep:.2f} s) |")
    for workers in (1, 2, 4):
        cluster = distributed.LocalCluster(n_workers=workers, threads_per_worker=1,
                                           processes=True, dashboard_address=None,
                                           silence_logs=40)
        with distributed.Client(cluster) as client:
            rows = cluster_study.run_many_on_cluster(client, lines, jobs=1)
            assert rows == expected, "the cluster's rows are not those of one process"
            many = best_of(3, lambda: cluster_study.run_many_on_cluster(client, lines, jobs=1))
            sweep = best_of(3, lambda: cluster_study.sweep_on_cluster(
                client, line, "footing_scale", values, jobs=1))
        cluster.close()
        print(f"| LocalCluster, {workers} worker process{'es' if workers > 1 else ''} | "
              f"{count / many:,.0f} ({many:.2f} s) | {count / sweep:,.0f} ({sweep:.2f} s) |")


if __name__ == "__main__":
    main()
