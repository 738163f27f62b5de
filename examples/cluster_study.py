"""A study over a Dask cluster (dask.distributed): many lines, or a long
sweep of one line, split into partitions, each partition computed by
taven.run_many or taven.sweep on a worker (on all the worker's cores), the
rows gathered in input order. The rows are those of one run_many or sweep
in one process, to the last digit.

    from dask.distributed import Client
    import cluster_study
    client = Client("tcp://scheduler:8786")     # or Client() for this machine
    rows = cluster_study.run_many_on_cluster(client, paths_or_lines)
    rows = cluster_study.sweep_on_cluster(client, line, "footing_scale",
                                          [0.5 + k / 1000 for k in range(100_000)])

Every worker imports taven (python3-taven on each machine); Lines go to the
workers pickled, paths are read there (so each worker must see the files).
"""

import taven


def partitions_of(items, partitions):
    """The items in at most `partitions` runs of consecutive items."""
    items = list(items)
    size = max(1, -(-len(items) // max(1, partitions)))
    return [items[start:start + size] for start in range(0, len(items), size)]


def default_partitions(client):
    """Four partitions a worker: enough for the scheduler to balance the work,
    few enough that each takes long beside its transfer."""
    return 4 * max(1, len(client.scheduler_info()["workers"]))


def _run_many_rows(lines, options):
    return taven.run_many(lines, **options).rows()


def _sweep_rows(line, field, values, options):
    return taven.sweep(line, field, values, **options).rows()


def _gathered(client, futures):
    rows = []
    for part in client.gather(futures):
        rows.extend(part)
    return rows


def run_many_on_cluster(client, lines, *, partitions=None, **options):
    """The rows of taven.run_many(lines, **options), computed on the workers."""
    parts = partitions_of(lines, partitions or default_partitions(client))
    futures = [client.submit(_run_many_rows, part, options, pure=False) for part in parts]
    return _gathered(client, futures)


def sweep_on_cluster(client, line, field, values, *, partitions=None, **options):
    """The rows of taven.sweep(line, field, values, **options) for a list of
    values, computed on the workers; the line is sent to each worker once."""
    parts = partitions_of(values, partitions or default_partitions(client))
    [shared_line] = client.scatter([line], broadcast=True)
    futures = [client.submit(_sweep_rows, shared_line, field, part, options, pure=False)
               for part in parts]
    return _gathered(client, futures)
