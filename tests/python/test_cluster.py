"""examples/cluster_study.py on a LocalCluster of worker processes gives
exactly the rows of run_many and sweep in one process: the lines travel
pickled and the rows come back in input order."""

import os
import sys

import pytest
import taven

from conftest import BASE_FILE, CORPUS_DIR, SOURCE_DIR

distributed = pytest.importorskip("distributed")
sys.path.insert(0, str(SOURCE_DIR / "examples"))
import cluster_study  # noqa: E402


@pytest.fixture(scope="module")
def client():
    cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                       dashboard_address=None, silence_logs=40)
    with distributed.Client(cluster) as client:
        yield client
    cluster.close()


def test_lines_on_workers_give_the_rows_of_one_process(client):
    workers = client.run(os.getpid)
    assert len(workers) == 2 and os.getpid() not in workers.values()
    files = sorted(str(p) for p in CORPUS_DIR.glob("*.DAT"))
    lines = [taven.read_line(f) for f in files[:60]] + files[60:] + ["NO SUCH FILE.DAT"]
    lines[0].tower_height = 45  # a changed line travels as it is
    for options in ({}, {"build": "1.6", "beta": 0.7}):
        here = taven.run_many(lines, jobs=3, **options).rows()
        there = cluster_study.run_many_on_cluster(client, lines, partitions=7, **options)
        assert there == here
    assert len(here) == len(lines)


def test_a_sweep_on_workers_gives_the_rows_of_one_process(client):
    line = taven.read_line(str(BASE_FILE))
    values = [0.5 + k / 100 for k in range(300)] + [0]
    here = taven.sweep(line, "footing_scale", values).rows()
    assert cluster_study.sweep_on_cluster(client, line, "footing_scale", values) == here
    assert [r["footing_scale"] for r in here] == values


def test_partitions_keep_the_order_and_every_item():
    items = list(range(10))
    for count in (1, 3, 4, 10, 20):
        parts = cluster_study.partitions_of(items, count)
        assert len(parts) <= count and sum(parts, []) == items
