"""Benchmark: one vaporcalc.state() call beside a bare ctypes call of the same record.

    PYTHONPATH=python python3 python/bench/state_call_bench.py [ROUNDS]

(./build.sh bench runs it after the C++ suite.) For each state the bare call
fills a fresh record as state() hands it in (texts blank, results NaN, the
inputs) and calls VAPORCALC through ctypes; state() does the same and reads
every result into a SteamState. The two alternate in short batches, so that
the machine's load falls on both alike; printed are the median time per call
of each, the median of the paired ratios state() / bare call and its spread.
The aim is a ratio of at most 2.5 (marked when above).
"""

import ctypes
import statistics
import sys
import time

import vaporcalc

LIMIT = 2.5
BATCH = 2000
CASES = {
    "mode 3, superheated": dict(p_gauge=9.0, t=300.0),
    "mode 3, p_abs": dict(p_abs=10.0, t=300.0),
    "mode 3, water": dict(p_gauge=9.0, t=100.0),
    "mode 99, wet steam": dict(p_gauge=9.0, h=2500.0),
    "mode 1, saturated": dict(t=150.0, x=1.0),
}


def bare_call(kwargs):
    """A ctypes call of the record that state() fills for kwargs, filled by attribute as a ctypes user would."""
    template = vaporcalc.STEAM_REC()
    ctypes.memmove(ctypes.addressof(template), vaporcalc._STATE_TEMPLATE, ctypes.sizeof(template))
    filled = vaporcalc.STEAM_REC.from_buffer_copy(template)
    m = vaporcalc._choose_mode(kwargs.get("t"), kwargs.get("x"), kwargs.get("p_gauge"), kwargs.get("v"),
                               kwargs.get("h"), None, None, kwargs.get("p_abs"))
    inputs = vaporcalc._record_inputs(m, kwargs.get("t"), kwargs.get("x"), kwargs.get("p_gauge"), kwargs.get("v"),
                                      kwargs.get("h"), None, kwargs.get("p_abs"))
    for name, value in inputs.items():
        setattr(filled, name, value)
    lib, copy, byref = vaporcalc._lib, vaporcalc.STEAM_REC.from_buffer_copy, ctypes.byref

    def call():
        r = copy(filled)
        return lib.VAPORCALC(byref(r))
    return call


def per_call(f):
    start = time.perf_counter()
    for _ in range(BATCH):
        f()
    return (time.perf_counter() - start) / BATCH


def main(rounds: int) -> int:
    print(f"vaporcalc.state() beside a bare ctypes call of the same record ({rounds} rounds of {BATCH} calls)")
    print(f"  {'state':<22}{'bare call':>11}{'state()':>11}{'ratio':>8}{'spread':>8}")

    for name, kwargs in CASES.items():
        bare = bare_call(kwargs)
        wrapped = lambda: vaporcalc.state(**kwargs)  # noqa: E731
        assert bare() == 0 and wrapped() is not None
        times_bare, times_state, ratios = [], [], []
        for _ in range(rounds):
            b, s = per_call(bare), per_call(wrapped)
            times_bare.append(b)
            times_state.append(s)
            ratios.append(s / b)
        ratio = statistics.median(ratios)
        q = statistics.quantiles(ratios, n=4) if rounds >= 4 else [min(ratios), 0, max(ratios)]
        mark = "  over the limit" if ratio > LIMIT else ""

        print(f"  {name:<22}{statistics.median(times_bare) * 1e6:>9.2f}us{statistics.median(times_state) * 1e6:>9.2f}us"
              f"{ratio:>8.2f}{q[2] - q[0]:>8.2f}{mark}")
    return 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]) if len(sys.argv) > 1 else 15))
