"""Benchmark: one vaporcalc.state() call beside a bare ctypes call of the same record.

    PYTHONPATH=python python3 python/bench/state_call_bench.py [ROUNDS]

(./build.sh bench runs it after the C++ suite.) Two ctypes calls of the
record that state() hands in (texts blank, results NaN, the inputs) stand
beside it:
- by hand, as a ctypes user writes the call: a fresh copy of the blank
  record, the inputs set by attribute, VAPORCALC, and every field that
  state() returns read by attribute (the texts as bytes);
- bare: a fresh copy of the record with the inputs already in it, and
  VAPORCALC, nothing read back (the floor of any ctypes call).
state() does the work of the first and reads every result into a
SteamState. The three alternate in short batches, so that the machine's load
falls on all alike; printed are the median time per call of each and the
medians of the paired ratios state() / by hand and state() / bare call. The
aim is a ratio to the call by hand of at most 2.5 (marked when above).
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


# Every field state() returns, as a ctypes user reads them by attribute.
RESULT_NUMBERS = ("MODE", "T", "P_GAUGE", "X", "P_ABS", "P_SAT", "V_VAP", "S_VAP", "H_VAP", "V_LIQ", "S_LIQ",
                  "H_LIQ", "T_SAT", "V", "S", "H", "RHO_VAP", "RHO_LIQ", "RHO", "KAPPA", "PHASE_NO", "PMC_PSI",
                  "PMC", "PSI")
RESULT_TEXTS = ("REGION_TEXT", "WET_TEXT", "PHASE_TEXT")


def by_hand_call(kwargs):
    """The same call as a ctypes user writes it: inputs set and every result read by attribute."""
    blank = vaporcalc.STEAM_REC.from_buffer_copy(vaporcalc._STATE_TEMPLATE)
    m = vaporcalc._choose_mode(kwargs.get("t"), kwargs.get("x"), kwargs.get("p_gauge"), kwargs.get("v"),
                               kwargs.get("h"), None, None, kwargs.get("p_abs"))
    inputs = tuple(vaporcalc._record_inputs(m, kwargs.get("t"), kwargs.get("x"), kwargs.get("p_gauge"),
                                            kwargs.get("v"), kwargs.get("h"), None, kwargs.get("p_abs")).items())
    lib, copy, byref = vaporcalc._lib, vaporcalc.STEAM_REC.from_buffer_copy, ctypes.byref

    def call():
        r = copy(blank)
        for name, value in inputs:
            setattr(r, name, value)
        status = lib.VAPORCALC(byref(r))
        return (status, [getattr(r, name) for name in RESULT_NUMBERS],
                [bytes(getattr(r, name)) for name in RESULT_TEXTS])
    return call


def per_call(f):
    start = time.perf_counter()
    for _ in range(BATCH):
        f()
    return (time.perf_counter() - start) / BATCH


def main(rounds: int) -> int:
    print(f"vaporcalc.state() beside ctypes calls of the same record ({rounds} rounds of {BATCH} calls)")
    print(f"  {'state':<22}{'by hand':>11}{'bare call':>11}{'state()':>11}{'/ by hand':>11}{'/ bare':>8}")

    for name, kwargs in CASES.items():
        by_hand, bare = by_hand_call(kwargs), bare_call(kwargs)
        wrapped = lambda: vaporcalc.state(**kwargs)  # noqa: E731
        assert by_hand()[0] == 0 and bare() == 0 and wrapped() is not None
        times = {"hand": [], "bare": [], "state": []}
        to_hand, to_bare = [], []
        for _ in range(rounds):
            h, b, s = per_call(by_hand), per_call(bare), per_call(wrapped)
            times["hand"].append(h)
            times["bare"].append(b)
            times["state"].append(s)
            to_hand.append(s / h)
            to_bare.append(s / b)
        ratio = statistics.median(to_hand)
        mark = "  over the limit" if ratio > LIMIT else ""
        us = {k: statistics.median(v) * 1e6 for k, v in times.items()}
        print(f"  {name:<22}{us['hand']:>9.2f}us{us['bare']:>9.2f}us{us['state']:>9.2f}us"
              f"{ratio:>11.2f}{statistics.median(to_bare):>8.2f}{mark}")
    return 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]) if len(sys.argv) > 1 else 15))
