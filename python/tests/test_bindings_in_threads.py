"""The bindings called from many Python threads at once.

ctypes releases the interpreter lock during a call, so the threads' calls
run in the libraries at the same time. Each thread runs the same sequence of
calls over every entry point; each result must be what the sequence gives
when it runs alone in a fresh thread (the libraries keep some state per
thread, so the reference is not taken in the test's own thread).
"""

import threading

import threadkit
import vaporcalc

THREADS = 8
ROUNDS = 6

CALLS = [
    (vaporcalc.state, dict(p_gauge=9.0, t=300.0)),
    (vaporcalc.state, dict(t=100.0, x=0.5)),
    (vaporcalc.state, dict(p_gauge=200.0, x=0.3)),
    (vaporcalc.state, dict(p_gauge=250.0, t=380.0)),
    (vaporcalc.state, dict(t=300.0, v=0.01)),
    (vaporcalc.state, dict(p_gauge=50.0, h=2000.0)),
    (vaporcalc.state, dict(p_gauge=221.0, x=1.0)),
    (vaporcalc.isentropic_exponent, dict(t=300.0, p=10.0, x=1.0)),
    (vaporcalc.isentropic_exponent, dict(t=800.0, p=10.0, x=1.0)),
    (vaporcalc.heat_capacity, dict(p=0.035, t=426.85)),
    (vaporcalc.heat_capacity, dict(p=250.0, t=380.0)),
    (vaporcalc.heat_capacity, dict(p=300.0, t=100.0)),
    (vaporcalc.heat_capacity, dict(p=1001.0, t=100.0)),
    (threadkit.thread, dict(nominal=16, kind="SS", mu_head=0.12, mu_thread=0.12)),
    (threadkit.thread, dict(pipe="1/2", pipe_table="b")),
    (threadkit.thread, dict(nominal=15)),
    (threadkit.thread, dict(nominal=36, kind="DS", parts=["nut-4032", "hex-4014"])),
    (threadkit.select, dict(kind="SS", method="area", area=5000, n_min=8, bolt_circle=400, inner=300,
                            fit_checks=["neighbour", "radial"])),
    (threadkit.select, dict(kind="DS", method="area", area=3300, n_min=16, bolt_circle=200, in_use=20)),
    (threadkit.check, dict(bolt_circle=200, bolts=8, corners=80.0, checks=["chord"])),
    (threadkit.check, dict(bolt_circle=400, bolts=8, corners=60.0, tool_a=55.0, tool_b=70.0, inner=300)),
]


def outcome(call, kwargs) -> str:
    """The result or the error of a call, every float to the last bit (repr)."""
    try:
        return repr(call(**kwargs))
    except (vaporcalc.VaporcalcError, threadkit.ThreadkitError) as e:
        return f"{type(e).__name__}{e.args}{vars(e)}"


def sequence(rounds):
    return [outcome(call, kwargs) for _ in range(rounds) for call, kwargs in CALLS]


def in_threads(count, rounds):
    """sequence(rounds) in count threads started at once; their outcomes."""
    start = threading.Barrier(count)
    results = [None] * count

    def run(k):
        start.wait()
        results[k] = sequence(rounds)

    threads = [threading.Thread(target=run, args=(k,)) for k in range(count)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return results


def test_each_thread_gets_what_the_sequence_gives_alone():
    (alone,) = in_threads(1, ROUNDS)
    for k, got in enumerate(in_threads(THREADS, ROUNDS)):
        differing = [i for i, (a, b) in enumerate(zip(got, alone)) if a != b]
        assert not differing, (k, [(CALLS[i % len(CALLS)], got[i], alone[i]) for i in differing[:3]])
