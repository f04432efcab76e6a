#!/usr/bin/env python3
"""A table of steam states computed on a dask.distributed cluster, checked against single calls.

The table (gauge pressure x temperature, mode 3, reaching past the range of
the formulation so that some states are refused) is cut into blocks of rows.
A LocalCluster of worker processes with several threads each computes the
blocks with vaporcalc.states, so that the library runs in several threads of
several processes at once. The gathered table is then compared, element for
element and to the last bit, with vaporcalc.state called once per element in
this process.

    PYTHONPATH=python python3 python/examples/dask_table.py --workers 2 --threads 2

Needs Debian's python3-numpy, python3-dask and python3-distributed. The
worker processes find the binding through PYTHONPATH (not needed once the
package is installed with pip) and the library as this process does.
"""

import argparse
import logging
import os
import sys
import tempfile
import threading

import numpy as np
from dask.distributed import Client, LocalCluster, wait

import vaporcalc


def table(rows: int, columns: int):
    """Gauge pressures (bar) and temperatures (degC) of the table, as two arrays of shape (rows, columns)."""
    return np.meshgrid(np.linspace(-0.5, 1100.0, rows), np.linspace(0.0, 850.0, columns), indexing="ij")


def block(p_gauge, t):
    """One block of rows, in a thread of a worker process (with the process id and the thread's)."""
    # The cluster's threads are the parallelism: one thread per block here.
    return os.getpid(), threading.get_ident(), vaporcalc.states(p_gauge=p_gauge, t=t, threads=1)


def on_cluster(p_gauge, t, *, workers: int, threads: int, rows_per_block: int, directory: str, timeout: float):
    """The table computed on a LocalCluster started and closed here: SteamStates and the (process, thread) pairs."""
    # The scheduler's HTTP server on any free port: on a taken 8787 it would warn.
    with LocalCluster(n_workers=workers, threads_per_worker=threads, processes=True, host="127.0.0.1",
                      dashboard_address=":0", local_directory=directory, silence_logs=logging.ERROR,
                      timeout=timeout) as cluster, Client(cluster, timeout=timeout) as client:
        futures = [client.submit(block, p_gauge[r:r + rows_per_block], t[r:r + rows_per_block], pure=False)
                   for r in range(0, len(p_gauge), rows_per_block)]
        wait(futures, timeout=timeout)
        parts = client.gather(futures)
    fields = {name: np.concatenate([getattr(states, name) for _, _, states in parts])
              for name in vaporcalc.SteamStates.__dataclass_fields__}
    return vaporcalc.SteamStates(**fields), {(pid, thread) for pid, thread, _ in parts}


def outcome(compute) -> str:
    """The SteamState or the error of a computation; repr gives every float to the last bit."""
    try:
        return repr(compute())
    except vaporcalc.VaporcalcError as e:
        return f"VaporcalcError({e.message_de!r}, {e.message_en!r})"


def differences(states, p_gauge, t):
    """The indices where the table differs from vaporcalc.state called for that element alone."""
    return [index for index in np.ndindex(p_gauge.shape)
            if outcome(lambda: states.element(index))
            != outcome(lambda: vaporcalc.state(p_gauge=float(p_gauge[index]), t=float(t[index])))]


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--workers", type=int, default=2, help="worker processes (default 2)")
    parser.add_argument("--threads", type=int, default=2, help="threads per worker (default 2)")
    parser.add_argument("--rows", type=int, default=200, help="pressures of the table (default 200)")
    parser.add_argument("--columns", type=int, default=100, help="temperatures of the table (default 100)")
    parser.add_argument("--rows-per-block", type=int, default=10, help="rows per task (default 10)")
    parser.add_argument("--timeout", type=float, default=120.0, help="seconds for the cluster (default 120)")
    args = parser.parse_args(argv)
    p_gauge, t = table(args.rows, args.columns)
    with tempfile.TemporaryDirectory(prefix="dask-table-") as directory:
        states, computed_by = on_cluster(p_gauge, t, workers=args.workers, threads=args.threads,
                                         rows_per_block=args.rows_per_block, directory=directory,
                                         timeout=args.timeout)
    wrong = differences(states, p_gauge, t)
    processes = len({pid for pid, _ in computed_by})
    print(f"{states.ok.size} states ({np.count_nonzero(~states.ok)} refused by the library) computed by "
          f"{len(computed_by)} threads in {processes} worker processes; "
          f"{len(wrong)} differ from single calls")
    for index in wrong[:10]:
        print(f"  differs at p_gauge {p_gauge[index]!r} bar, t {t[index]!r} degC", file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
