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
from typing import Optional

import _alle_records as _rec

__version__ = _rec.VERSION

__all__ = ["SteamState", "IsentropicExponent", "HeatCapacity", "VaporcalcError", "state", "isentropic_exponent",
           "heat_capacity"]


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
_RESULTS = ("T", "X", "P_ABS", "P_SAT", "V_VAP", "S_VAP", "H_VAP", "V_LIQ", "S_LIQ", "H_LIQ", "T_SAT", "V", "S",
            "H", "RHO_VAP", "RHO_LIQ", "RHO", "KAPPA", "PMC_PSI", "PMC", "PSI")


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
    for name in ("MSG_DE", "MSG_EN", "REGION_TEXT", "WET_TEXT", "PHASE_TEXT"):
        _rec.fill(getattr(r, name))
    for name in _RESULTS:
        setattr(r, name, _NAN)
    r.MODE = m
    r.PHASE_NO = 0
    if m > 10000:
        r.P_GAUGE = p_abs if p_abs is not None else 0.0
        r.T = t if t is not None else (_NAN if (task & -task) == 1024 else 0.0)
        r.X = x if x is not None else 0.0
        if v is not None:
            r.V = v
        if h is not None:
            r.H = h
    else:
        r.P_GAUGE = p_gauge if p_gauge is not None else 0.0
        if m in (1, 2):
            r.PHASE_NO = 2  # a saturation state: the diagram's saturated-steam curve
            r.T = t if t is not None else _NAN
            r.X = x
        elif m == 3:
            r.T = t
            r.X = 1.0 if x is None else x
        elif m == 4:
            r.T, r.V, r.X = t, v, 0.0
        else:
            r.H, r.X = h, 0.0
    if _lib.VAPORCALC(ctypes.byref(r)) != 0:
        raise VaporcalcError(_rec.decode(r.MSG_DE), _rec.decode(r.MSG_EN))

    def num(name):
        value = float(getattr(r, name))
        if name in ("PSI", "PMC_PSI", "PMC") and value == 0.0:
            return None  # the library's "no value": no diagram value, or a negative isentropic exponent
        return None if math.isnan(value) else value

    x_out = num("X")
    if m == 4 or (m in (5, 99) and r.PHASE_NO != 2) or (m == 3 and bytes(r.WET_TEXT)[:1] != b"J"):
        x_out = None  # a dryness fraction only of a two-phase state
    phase_text = _rec.text_or_none(r.PHASE_TEXT)
    return SteamState(
        mode=r.MODE, t=num("T"), p_gauge=None if m > 10000 or m in (1, 4) else r.P_GAUGE, x=x_out, p_abs=num("P_ABS"),
        p_sat=num("P_SAT"), t_sat=num("T_SAT"), v=num("V"), s=num("S"), h=num("H"), rho=num("RHO"),
        v_vap=num("V_VAP"), s_vap=num("S_VAP"), h_vap=num("H_VAP"), rho_vap=num("RHO_VAP"),
        v_liq=num("V_LIQ"), s_liq=num("S_LIQ"), h_liq=num("H_LIQ"), rho_liq=num("RHO_LIQ"),
        kappa=num("KAPPA"), psi=num("PSI"), pmc_psi=num("PMC_PSI"), pmc=num("PMC"),
        region_text=_rec.text_or_none(r.REGION_TEXT), wet_text=_rec.text_or_none(r.WET_TEXT),
        phase_text=phase_text, phase_no=r.PHASE_NO if phase_text else None)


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
