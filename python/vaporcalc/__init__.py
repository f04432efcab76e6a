"""Python binding of the steam library VAPORCALC (ctypes, no other package).

    >>> import vaporcalc
    >>> s = vaporcalc.state(p_gauge=9.0, t=300.0)
    >>> s.phase_text, s.v, s.kappa

Units are those of the library: temperature degC, pressure bar (gauge where
the name says so), specific volume m3/kg, entropy kJ/(kg K), enthalpy kJ/kg,
density kg/m3. A result that the chosen mode does not compute is None.
Failures raise VaporcalcError with both message texts of the library.
"""

import ctypes
import dataclasses
import math
from ctypes import c_double, c_float, c_int32, c_ubyte
import typing
from typing import Optional

import _alle_records as _rec

__version__ = _rec.VERSION

__all__ = ["SteamState", "SteamStates", "IsentropicExponent", "IsentropicExponents", "HeatCapacity", "VaporcalcError",
           "state", "states", "isentropic_exponent", "isentropic_exponents", "heat_capacity"]


class STEAM_REC(ctypes.Structure):
    _pack_ = 1
    _fields_ = [
        ("MODE", c_double), ("T", c_double), ("P_GAUGE", c_double), ("X", c_double),
        ("MSG_DE", c_ubyte * 81), ("MSG_EN", c_ubyte * 81), ("REGION_TEXT", c_ubyte * 81), ("GAP_275", c_ubyte * 5),
        ("P_ABS", c_double), ("P_SAT", c_double),
        ("V_VAP", c_double), ("S_VAP", c_double), ("H_VAP", c_double),
        ("V_LIQ", c_double), ("S_LIQ", c_double), ("H_LIQ", c_double),
        ("T_SAT", c_double), ("V", c_double), ("S", c_double), ("H", c_double),
        ("RHO_VAP", c_double), ("RHO_LIQ", c_double), ("RHO", c_double),
        ("WET_TEXT", c_ubyte * 5), ("GAP_405", c_ubyte * 3), ("KAPPA", c_double),
        ("PHASE_TEXT", c_ubyte * 13), ("GAP_429", c_ubyte * 3), ("PHASE_NO", c_int32),
        ("PMC_PSI", c_float), ("PMC", c_float), ("PSI", c_float),
    ]


class ISEX_REC(ctypes.Structure):
    _pack_ = 1
    _fields_ = [("MSG_DE", c_ubyte * 81), ("MSG_EN", c_ubyte * 81), ("GAP_162", c_ubyte * 6),
                ("T", c_double), ("P", c_double), ("X", c_double), ("KAPPA", c_double)]


class CP_REC(ctypes.Structure):
    _pack_ = 1
    _fields_ = [("P", c_double), ("T", c_double), ("CP", c_double)]


_rec.check_layout(STEAM_REC, 448, {
    "MODE": 0, "T": 8, "P_GAUGE": 16, "X": 24, "MSG_DE": 32, "MSG_EN": 113, "REGION_TEXT": 194, "P_ABS": 280,
    "P_SAT": 288, "V_VAP": 296, "S_VAP": 304, "H_VAP": 312, "V_LIQ": 320, "S_LIQ": 328, "H_LIQ": 336,
    "T_SAT": 344, "V": 352, "S": 360, "H": 368, "RHO_VAP": 376, "RHO_LIQ": 384, "RHO": 392, "WET_TEXT": 400,
    "KAPPA": 408, "PHASE_TEXT": 416, "PHASE_NO": 432, "PMC_PSI": 436, "PMC": 440, "PSI": 444})
_rec.check_layout(ISEX_REC, 200, {"MSG_DE": 0, "MSG_EN": 81, "T": 168, "P": 176, "X": 184, "KAPPA": 192})
_rec.check_layout(CP_REC, 24, {"P": 0, "T": 8, "CP": 16})

_lib = _rec.load("VAPORCALC")
for _name, _type in (("VAPORCALC", STEAM_REC), ("B_ISEX1", ISEX_REC), ("B_CP1", CP_REC)):
    getattr(_lib, _name).argtypes = [ctypes.POINTER(_type)]
    getattr(_lib, _name).restype = c_int32


class VaporcalcError(Exception):
    """A message of the library, in both languages."""

    def __init__(self, message_de: str, message_en: str):
        super().__init__(message_en)
        self.message_de = message_de
        self.message_en = message_en


@dataclasses.dataclass(frozen=True)
class SteamState:
    mode: float
    t: Optional[float]
    p_gauge: Optional[float]
    x: Optional[float]
    p_abs: Optional[float]
    p_sat: Optional[float]
    t_sat: Optional[float]
    v: Optional[float]
    s: Optional[float]
    h: Optional[float]
    rho: Optional[float]
    v_vap: Optional[float]
    s_vap: Optional[float]
    h_vap: Optional[float]
    rho_vap: Optional[float]
    v_liq: Optional[float]
    s_liq: Optional[float]
    h_liq: Optional[float]
    rho_liq: Optional[float]
    kappa: Optional[float]
    psi: Optional[float]
    pmc_psi: Optional[float]
    pmc: Optional[float]
    region_text: Optional[str]
    wet_text: Optional[str]
    phase_text: Optional[str]
    phase_no: Optional[int]


@dataclasses.dataclass(frozen=True)
class IsentropicExponent:
    t: float
    p: float
    x: float
    kappa: float


@dataclasses.dataclass(frozen=True)
class HeatCapacity:
    p: float
    t: float
    cp: Optional[float]  # None: the state lies outside the range of IAPWS-IF97


_NAN = float("nan")
_TEXTS = ("MSG_DE", "MSG_EN", "REGION_TEXT", "WET_TEXT", "PHASE_TEXT")
_RESULTS = ("T", "X", "P_ABS", "P_SAT", "V_VAP", "S_VAP", "H_VAP", "V_LIQ", "S_LIQ", "H_LIQ", "T_SAT", "V", "S",
            "H", "RHO_VAP", "RHO_LIQ", "RHO", "KAPPA", "PMC_PSI", "PMC", "PSI")
# The results that are shown as the record holds them, where _is_value.
_NUMBERS = {"t": "T", "p_abs": "P_ABS", "p_sat": "P_SAT", "t_sat": "T_SAT", "v": "V", "s": "S", "h": "H",
            "rho": "RHO", "v_vap": "V_VAP", "s_vap": "S_VAP", "h_vap": "H_VAP", "rho_vap": "RHO_VAP",
            "v_liq": "V_LIQ", "s_liq": "S_LIQ", "h_liq": "H_LIQ", "rho_liq": "RHO_LIQ", "kappa": "KAPPA",
            "psi": "PSI", "pmc_psi": "PMC_PSI", "pmc": "PMC"}


def _choose_mode(t, x, p_gauge, v, h, mode, task, p_abs) -> int:
    if task is not None:
        if task < 1:
            raise ValueError("task needs a task word of 1 or more")
        if p_gauge is not None or mode is not None:
            raise ValueError("direct mode (task) takes p_abs, not p_gauge or mode")
        return 10000 + int(task)
    if p_abs is not None:
        raise ValueError("p_abs belongs to direct mode (task); give p_gauge")
    given = {k for k, val in (("t", t), ("x", x), ("p_gauge", p_gauge), ("v", v), ("h", h)) if val is not None}
    needs = {1: {"t", "x"}, 2: {"p_gauge", "x"}, 3: {"p_gauge", "t"}, 4: {"t", "v"}, 5: {"p_gauge", "h"},
             99: {"p_gauge", "h"}}
    if mode is not None:
        if mode not in needs:
            raise ValueError("mode is one of 1, 2, 3, 4, 5, 99")
        if not needs[mode] <= given:
            raise ValueError(f"mode {mode} needs {' and '.join(sorted(needs[mode]))}")
        return mode
    if given in ({"p_gauge", "t"}, {"p_gauge", "t", "x"}):
        return 3
    for m in (1, 2, 4, 99):
        if given == needs[m]:
            return m
    raise ValueError("give one pair: t and x, p_gauge and x, p_gauge and t, t and v, p_gauge and h, "
                     "or task with p_abs")


def _record_inputs(m, t, x, p_gauge, v, h, task, p_abs) -> dict:
    """The input fields of a VAPORCALC record for mode word m.

    The values are scalars or arrays alike: the scalar call and the array
    call fill their records from this one table.
    """
    fields = {"MODE": m, "PHASE_NO": 0}
    if m > 10000:
        fields["P_GAUGE"] = p_abs if p_abs is not None else 0.0
        fields["T"] = t if t is not None else (_NAN if (task & -task) == 1024 else 0.0)
        fields["X"] = x if x is not None else 0.0
        if v is not None:
            fields["V"] = v
        if h is not None:
            fields["H"] = h
    else:
        fields["P_GAUGE"] = p_gauge if p_gauge is not None else 0.0
        if m in (1, 2):
            fields["PHASE_NO"] = 2  # a saturation state: the diagram's saturated-steam curve
            fields["T"] = t if t is not None else _NAN
            fields["X"] = x
        elif m == 3:
            fields["T"] = t
            fields["X"] = 1.0 if x is None else x
        elif m == 4:
            fields["T"], fields["V"], fields["X"] = t, v, 0.0
        else:
            fields["H"], fields["X"] = h, 0.0
    return fields


def _x_is_shown(m, phase_no, wet_first):
    """A dryness fraction only of a two-phase state (phase_no, wet_first: scalars or arrays)."""
    if m == 4:
        return False
    if m in (5, 99):
        return phase_no == 2
    if m == 3:
        return wet_first == ord("J")
    return True


def _is_value(field, value):
    """Does a result field hold a value? NaN is none (the field was not computed), and 0 is the
    library's "no value" of the coefficients (no diagram value, or a negative isentropic exponent).
    value is a scalar or an array alike."""
    shown = value == value
    if field in ("PSI", "PMC_PSI", "PMC"):
        shown = shown & (value != 0.0)
    return shown


def _p_gauge_is_shown(m) -> bool:
    return not (m > 10000 or m in (1, 4))


def state(*, t: Optional[float] = None, x: Optional[float] = None, p_gauge: Optional[float] = None,
          v: Optional[float] = None, h: Optional[float] = None, mode: Optional[int] = None,
          task: Optional[int] = None, p_abs: Optional[float] = None) -> SteamState:
    """A steam state from two given quantities (VAPORCALC).

    t, x: mode 1; p_gauge, x: mode 2; p_gauge, t (x defaults to 1): mode 3;
    t, v: mode 4; p_gauge, h: mode 99 (mode=5 for the short form). task=N
    with p_abs runs task N of the state driver directly. Pressures in bar,
    p_gauge gauge (the library adds 1.0 bar), p_abs absolute.
    """
    m = _choose_mode(t, x, p_gauge, v, h, mode, task, p_abs)
    r = STEAM_REC()
    for name in _TEXTS:
        _rec.fill(getattr(r, name))
    for name in _RESULTS:
        setattr(r, name, _NAN)
    for name, value in _record_inputs(m, t, x, p_gauge, v, h, task, p_abs).items():
        setattr(r, name, value)
    if _lib.VAPORCALC(ctypes.byref(r)) != 0:
        raise VaporcalcError(_rec.decode(r.MSG_DE), _rec.decode(r.MSG_EN))

    def num(name):
        value = float(getattr(r, name))
        return value if _is_value(name, value) else None

    phase_text = _rec.text_or_none(r.PHASE_TEXT)
    return SteamState(
        mode=r.MODE, p_gauge=r.P_GAUGE if _p_gauge_is_shown(m) else None,
        x=num("X") if _x_is_shown(m, r.PHASE_NO, r.WET_TEXT[0]) else None,
        phase_no=r.PHASE_NO if phase_text else None, phase_text=phase_text,
        region_text=_rec.text_or_none(r.REGION_TEXT), wet_text=_rec.text_or_none(r.WET_TEXT),
        **{name: num(field) for name, field in _NUMBERS.items()})


def isentropic_exponent(*, t: float, p: float, x: float) -> IsentropicExponent:
    """Isentropic exponent at t degC, p bar absolute, dryness fraction x (B_ISEX1)."""
    r = ISEX_REC()
    _rec.fill(r.MSG_DE)
    _rec.fill(r.MSG_EN)
    r.T, r.P, r.X, r.KAPPA = t, p, x, _NAN
    if _lib.B_ISEX1(ctypes.byref(r)) != 0:
        raise VaporcalcError(_rec.decode(r.MSG_DE), _rec.decode(r.MSG_EN))
    return IsentropicExponent(t=r.T, p=r.P, x=r.X, kappa=r.KAPPA)


def heat_capacity(*, p: float, t: float) -> HeatCapacity:
    """Isobaric heat capacity in kJ/(kg K) after IAPWS-IF97 at p bar absolute, t degC (B_CP1).

    cp is None for a state outside the range of the formulation (the library
    answers such a state with 0).
    """
    r = CP_REC(P=p, T=t, CP=_NAN)
    _lib.B_CP1(ctypes.byref(r))
    cp = None if math.isnan(r.CP) or r.CP == 0.0 else r.CP
    return HeatCapacity(p=r.P, t=r.T, cp=cp)


def _arrays_of(single, name: str, doc: str):
    """The record of arrays for many results of the dataclass single: one array per field, ok and the messages.

    element(k) gives element k as the single call gives it: the dataclass, or
    the VaporcalcError that the single call raises.
    """
    optional = {f.name for f in dataclasses.fields(single) if type(None) in typing.get_args(f.type)}

    def element(self, index):
        import numpy as np

        if isinstance(index, (int, np.integer)):
            index = np.unravel_index(index, self.ok.shape)
        if not self.ok[index]:
            raise VaporcalcError(self.message_de[index], self.message_en[index])
        values = {}
        for f in dataclasses.fields(single):
            value = getattr(self, f.name)[index]
            if isinstance(value, np.floating):
                value = None if f.name in optional and math.isnan(value) else float(value)
            values[f.name] = value
        if values.get("phase_no") is not None:
            values["phase_no"] = int(values["phase_no"])
        return single(**values)

    arrays = dataclasses.make_dataclass(
        name, [(f.name, "numpy.ndarray") for f in dataclasses.fields(single)]
        + [("ok", "numpy.ndarray"), ("message_de", "numpy.ndarray"), ("message_en", "numpy.ndarray")],
        namespace={"element": element}, frozen=True, eq=False)
    arrays.__module__ = __name__  # pickled by name, as processes of a cluster exchange it
    arrays.__doc__ = doc
    return arrays


SteamStates = _arrays_of(SteamState, "SteamStates", """Steam states of states(), one element per input element, in the inputs' broadcast shape.

Every field of SteamState is an array: the numbers (phase_no too) as float64
with NaN where state() gives None, the texts as object arrays of str with
None. ok is False where the library refused the state; there every result is
NaN or None, and message_de / message_en hold the library's two messages
(None where ok). element(k) gives element k as state() gives it.
""")

IsentropicExponents = _arrays_of(IsentropicExponent, "IsentropicExponents", """Results of isentropic_exponents(), in the inputs' broadcast shape.

t, p, x and kappa as float64 arrays, NaN where ok is False (the library
refused the state; message_de / message_en hold its messages there, else
None). element(k) gives element k as isentropic_exponent() gives it.
""")


def _broadcast(np, given: dict):
    """The shape of the given inputs (None: not given) broadcast together, and each of them flat in that shape."""
    arrays = {k: np.asarray(a, dtype=np.float64) for k, a in given.items() if a is not None}
    shape = np.broadcast_shapes(*(a.shape for a in arrays.values()))
    return shape, {**given, **{k: np.broadcast_to(a, shape).reshape(-1) for k, a in arrays.items()}}


def _call_each(np, name: str, record, n: int, texts, results, inputs: dict, threads):
    """n records of the type record as the single call fills its record (the texts blank, the results NaN,
    then the inputs, field: value or array), computed by entry point name. The records, ok per record, and
    the messages where not ok."""
    records = np.zeros(n, dtype=np.dtype(record))
    for field in texts:
        records[field] = ord(" ")
    for field in results:
        records[field] = _NAN
    for field, value in inputs.items():
        records[field] = value
    ok = np.array(_rec.call_each(_lib, name, records, threads), dtype=np.int32).reshape(n) == 0
    messages = {field: np.full(n, None, dtype=object) for field in ("MSG_DE", "MSG_EN")}
    for field, column in messages.items():
        column[~ok] = _rec.decode_each(np, records[field][~ok])
    return records, ok, messages["MSG_DE"], messages["MSG_EN"]


def states(*, t=None, x=None, p_gauge=None, v=None, h=None, mode: Optional[int] = None, task: Optional[int] = None,
           p_abs=None, threads: Optional[int] = None) -> "SteamStates":
    """Many steam states at once: state() for each element of the inputs.

    The inputs are numbers, sequences or numpy arrays, broadcast against each
    other; they choose the mode as in state(), and mode and task are single
    numbers. Every element is computed by a call of its own and gives exactly
    what state() gives for it, a failed element gives ok False and its
    messages instead of an exception. Large inputs are spread over threads:
    threads=None takes as many as pay for the time the states take, up to
    the processors this process may use; threads=N up to N, threads=1 none.
    The records take 448 bytes per state while they are computed.

    Needs numpy.
    """
    import numpy as np

    m = _choose_mode(t, x, p_gauge, v, h, mode, task, p_abs)
    shape, given = _broadcast(np, {"t": t, "x": x, "p_gauge": p_gauge, "v": v, "h": h, "p_abs": p_abs})
    n = math.prod(shape)
    records, ok, message_de, message_en = _call_each(np, "VAPORCALC", STEAM_REC, n, _TEXTS, _RESULTS,
                                                     _record_inputs(m, task=task, **given), threads)

    def num(values, shown=True):
        return np.where(ok & shown, values, _NAN).astype(np.float64).reshape(shape)

    def text(values, shown):
        return np.where(shown, values, None).reshape(shape)

    texts = {name: _rec.decode_each(np, records[name]) for name in ("REGION_TEXT", "WET_TEXT", "PHASE_TEXT")}
    has_phase = ok & (texts["PHASE_TEXT"] != "")
    return SteamStates(
        mode=num(records["MODE"]), p_gauge=num(records["P_GAUGE"], _p_gauge_is_shown(m)),
        x=num(records["X"], _x_is_shown(m, records["PHASE_NO"], records["WET_TEXT"][:, 0])),
        phase_no=num(records["PHASE_NO"], has_phase), phase_text=text(texts["PHASE_TEXT"], has_phase),
        region_text=text(texts["REGION_TEXT"], ok & (texts["REGION_TEXT"] != "")),
        wet_text=text(texts["WET_TEXT"], ok & (texts["WET_TEXT"] != "")),
        ok=ok.reshape(shape), message_de=message_de.reshape(shape), message_en=message_en.reshape(shape),
        **{name: num(records[field], _is_value(field, records[field])) for name, field in _NUMBERS.items()})


def isentropic_exponents(*, t, p, x, threads: Optional[int] = None) -> "IsentropicExponents":
    """isentropic_exponent() for each element of the inputs (numbers, sequences or numpy arrays, broadcast
    against each other): exactly what the single call gives, ok False and the messages where it fails.
    threads as for states(). Needs numpy."""
    import numpy as np

    shape, given = _broadcast(np, {"t": t, "p": p, "x": x})
    n = math.prod(shape)
    records, ok, message_de, message_en = _call_each(
        np, "B_ISEX1", ISEX_REC, n, ("MSG_DE", "MSG_EN"), ("KAPPA",), {"T": given["t"], "P": given["p"], "X": given["x"]},
        threads)
    return IsentropicExponents(
        ok=ok.reshape(shape), message_de=message_de.reshape(shape), message_en=message_en.reshape(shape),
        **{name: np.where(ok, records[name.upper()], _NAN).reshape(shape) for name in ("t", "p", "x", "kappa")})
