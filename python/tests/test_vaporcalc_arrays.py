"""vaporcalc.states and vaporcalc.isentropic_exponents over arrays: element for element what the single
calls give, in any number of threads."""

import dataclasses
import math

import numpy as np
import pytest

import vaporcalc

FIELDS = [f.name for f in dataclasses.fields(vaporcalc.SteamState)]


def grid(**axes):
    """Every combination of the axes' values, one flat array per name."""
    mesh = np.meshgrid(*[np.asarray(values, dtype=float) for values in axes.values()], indexing="ij")
    return {name: m.reshape(-1) for name, m in zip(axes, mesh)}


# Each table runs across its mode's range and past its limits, so that
# refused states lie between computed ones.
TABLES = {
    "mode 1": grid(t=np.linspace(-5.0, 380.0, 60), x=[-0.1, 0.0, 0.25, 1.0, 1.5]),
    "mode 2": grid(p_gauge=np.linspace(-1.5, 225.0, 60), x=[0.0, 0.5, 1.0, 2.0]),
    "mode 3": grid(p_gauge=np.linspace(-1.0, 1100.0, 25), t=np.linspace(-10.0, 900.0, 25)),
    "mode 3, x given": grid(p_gauge=[0.0, 9.0, 160.0], t=[100.0, 179.88, 345.0], x=[0.0, 0.4]),
    "mode 4": grid(t=np.linspace(5.0, 700.0, 24), v=[0.0009, 0.00105, 0.003, 0.1, 2.0, 50.0]),
    "mode 99": grid(p_gauge=np.linspace(-0.5, 250.0, 20), h=np.linspace(-10.0, 4200.0, 12)),
    "mode 5": dict(mode=5, **grid(p_gauge=np.linspace(0.0, 200.0, 10), h=np.linspace(100.0, 3500.0, 12))),
    "task 2": dict(task=2, **grid(p_abs=np.linspace(0.001, 230.0, 200))),
    "task 4": dict(task=4, **grid(p_abs=[0.5, 10.0, 100.0, 300.0], t=np.linspace(0.0, 820.0, 50))),
    "isentropic exponent": grid(t=np.linspace(-5.0, 800.0, 30), p=[0.001, 1.0, 10.0, 100.0, 250.0, 1100.0],
                                x=[0.0, 0.5, 1.0, 1.2]),
}
# The array call and the single call of each table.
CALLS = {name: (vaporcalc.states, vaporcalc.state) for name in TABLES}
CALLS["isentropic exponent"] = (vaporcalc.isentropic_exponents, vaporcalc.isentropic_exponent)


def outcome(compute):
    """The SteamState or the error of a computation; repr gives every float to the last bit."""
    try:
        return repr(compute())
    except vaporcalc.VaporcalcError as e:
        return f"VaporcalcError({e.message_de!r}, {e.message_en!r})"


@pytest.mark.parametrize("threads", [1, 4, None])
@pytest.mark.parametrize("table", TABLES)
def test_every_element_is_what_a_single_call_gives(table, threads):
    kwargs = TABLES[table]
    arrays = {k: a for k, a in kwargs.items() if isinstance(a, np.ndarray)}
    many, single_call = CALLS[table]
    result = many(threads=threads, **kwargs)
    n = len(next(iter(arrays.values())))
    assert result.ok.shape == (n,)
    refused = 0
    for k in range(n):
        single = {**kwargs, **{name: float(a[k]) for name, a in arrays.items()}}
        assert outcome(lambda: result.element(k)) == outcome(lambda: single_call(**single)), single
        if result.ok[k]:
            assert result.message_de[k] is None and result.message_en[k] is None
        else:
            refused += 1
            fields = [f.name for f in dataclasses.fields(result)]
            assert all(getattr(result, name)[k] is None or np.isnan(getattr(result, name)[k])
                       for name in fields if name not in ("ok", "message_de", "message_en"))
    assert 0 < refused < n or table in ("mode 3, x given", "mode 5")


@pytest.mark.parametrize("kwargs, shape", [
    (dict(p_gauge=[[0.0, 9.0], [20.0, 40.0]], t=300.0), (2, 2)),
    (dict(p_gauge=np.array([0.0, 9.0, 20.0])[:, None], t=(150.0, 300.0)), (3, 2)),
    (dict(p_gauge=9.0, t=300.0), ()),
    (dict(t=range(0, 0), x=0.5), (0,)),
])
def test_inputs_broadcast_to_the_result_shape(kwargs, shape):
    result = vaporcalc.states(**kwargs)
    for name in FIELDS + ["ok", "message_de", "message_en"]:
        assert getattr(result, name).shape == shape, name
    flat = {k: np.broadcast_to(np.asarray(v, dtype=float), shape).reshape(-1) for k, v in kwargs.items()}
    for k in range(math.prod(shape)):
        assert result.v.reshape(-1)[k] == vaporcalc.state(**{n: float(a[k]) for n, a in flat.items()}).v


@pytest.mark.parametrize("kwargs", [dict(t=[100.0]), dict(p_gauge=[1.0], t=[1.0], threads=0),
                                    dict(p_gauge=[1.0, 2.0], t=[1.0, 2.0, 3.0])])
def test_arguments_that_name_no_computation_are_refused(kwargs):
    with pytest.raises(ValueError):
        vaporcalc.states(**kwargs)
