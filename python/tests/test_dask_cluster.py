"""The binding inside a dask.distributed cluster: worker processes with threads compute a table of states.

The cluster is started and closed by the test; every step waits at most
TIMEOUT seconds, so that a cluster that does not come up fails the test
instead of hanging it.
"""

import importlib.util
import pathlib

import numpy as np
import pytest

# Debian's tornado under distributed warns about its own event loop set-up.
pytestmark = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")

TIMEOUT = 90.0

_path = pathlib.Path(__file__).resolve().parents[1] / "examples" / "dask_table.py"
_spec = importlib.util.spec_from_file_location("dask_table", _path)
dask_table = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(dask_table)


def test_table_from_worker_processes_is_what_single_calls_give(tmp_path):
    p_gauge, t = dask_table.table(rows=48, columns=30)
    states, computed_by = dask_table.on_cluster(p_gauge, t, workers=2, threads=2, rows_per_block=3,
                                                directory=str(tmp_path), timeout=TIMEOUT)
    assert states.ok.shape == p_gauge.shape
    assert 0 < np.count_nonzero(states.ok) < states.ok.size  # computed and refused states both
    assert len({pid for pid, _ in computed_by}) == 2
    assert dask_table.differences(states, p_gauge, t) == []


def test_example_runs_and_reports_no_difference(tmp_path, capsys):
    assert dask_table.main(["--rows", "20", "--columns", "10", "--timeout", str(TIMEOUT)]) == 0
    assert "200 states" in capsys.readouterr().out
