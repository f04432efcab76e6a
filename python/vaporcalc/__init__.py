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
import numbers
import struct
from ctypes import c_double, c_float, c_int32, c_ubyte
import typing
from typing import Optional

import _alle_records as _rec

__version__ = _rec.VERSION

__all__ = ["SteamState", "SteamStates", "IsentropicExponent", "IsentropicExponents", "HeatCapacity", "VaporcalcError",
           "ReliefSizing", "ReliefRefused", "state", "states", "relief", "isentropic_exponent",
           "isentropic_exponents", "heat_capacity", "BACK_PRESSURE"]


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
# state()'s own function object: a record passed by reference without the
# conversion of a typed pointer argument.
_VAPORCALC = _lib["VAPORCALC"]
_VAPORCALC.argtypes = None
_VAPORCALC.restype = c_int32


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


# The command-line tool's texts: both hosts refuse a request with the same words.
_TASK_WORD = "--task is a task word: a whole number from 1 to 2147483647"
_MODE_WORD = "--mode is one of 1, 2, 3, 4, 5, 99"
_MODE_NEEDS = {1: "--t and --x", 2: "--p-gauge (or --p-abs) and --x", 3: "--p-gauge (or --p-abs) and --t",
               4: "--t and --v", 5: "--p-gauge (or --p-abs) and --h", 99: "--p-gauge (or --p-abs) and --h"}


def _choose_mode(t, x, p_gauge, v, h, mode, task, p_abs) -> int:
    """The mode word for the given inputs (scalars or arrays: only whether each is given counts), or ValueError /
    TypeError with the command-line tool's text."""
    if task is not None:
        word = _rec.whole(task, 1, 2147483647, _TASK_WORD)
        if p_gauge is not None or mode is not None:
            raise ValueError("direct mode (--task) takes --p-abs, not --p-gauge or --mode")
        # The state driver serves the lowest set bit; ask for what it reads.
        bit = word & -word
        if bit in (2, 4, 8, 64, 512, 1024) and p_abs is None:
            raise ValueError("this task needs --p-abs")
        if bit in (1, 4, 8, 32, 64, 512) and t is None:
            raise ValueError("this task needs --t")
        if bit == 32 and v is None:
            raise ValueError("task 32 needs --v")
        if bit == 1024 and h is None:
            raise ValueError("task 1024 needs --h")
        return 10000 + word
    if p_abs is not None and p_gauge is not None:
        raise ValueError("give the pressure once: --p-gauge or --p-abs")
    gt, gx, gp, gv, gh = (t is not None), (x is not None), (p_gauge is not None or p_abs is not None), \
        (v is not None), (h is not None)
    if mode is not None:
        if isinstance(mode, bool) or not isinstance(mode, numbers.Real):
            raise TypeError(_MODE_WORD)
        if mode not in _MODE_NEEDS:
            raise ValueError(_MODE_WORD)
        mode = int(mode)
        if not {1: gt and gx, 2: gp and gx, 3: gp and gt, 4: gt and gv, 5: gp and gh, 99: gp and gh}[mode]:
            raise ValueError("this mode needs " + _MODE_NEEDS[mode])
        return mode
    if gp and gt and not gv and not gh:
        return 3
    if gt and gx and not gp and not gv and not gh:
        return 1
    if gp and gx and not gt and not gv and not gh:
        return 2
    if gt and gv and not gp and not gx and not gh:
        return 4
    if gp and gh and not gt and not gx and not gv:
        return 99
    raise ValueError("give one pair: --t --x, --p-gauge --x, --p-gauge --t [--x], --t --v, --p-gauge --h "
                     "[--mode 5] (--p-abs instead of --p-gauge in each), or --task N --p-abs P")


_PLAIN = frozenset((float, int, type(None)))  # inputs that need no closer look


def _numbers(t, x, p_gauge, v, h, p_abs) -> None:
    """TypeError unless every given input of a single state is a real number (no bool, text or complex)."""
    for name, value in (("t", t), ("x", x), ("p_gauge", p_gauge), ("v", v), ("h", h), ("p_abs", p_abs)):
        if value is not None and type(value) is not float and type(value) is not int:
            _rec.number(name, value)


def _record_inputs(m, t, x, p_gauge, v, h, task, p_abs) -> dict:
    """The input fields of a VAPORCALC record for mode word m.

    The values are scalars or arrays alike: the scalar call and the array
    call fill their records from this one table.
    """
    fields = {"MODE": m, "PHASE_NO": 0}
    if m > 10000:
        # What is not given stays NaN, shown as neither given nor computed; the dryness fraction, which tasks 8,
        # 64, 512 and 1024 test, goes in as 0 (as the tool sends them).
        fields["P_GAUGE"] = p_abs if p_abs is not None else _NAN
        fields["T"] = t if t is not None else _NAN
        fields["X"] = x if x is not None else (0.0 if ((m - 10000) & -(m - 10000)) in (8, 64, 512, 1024) else _NAN)
        if v is not None:
            fields["V"] = v
        if h is not None:
            fields["H"] = h
    else:
        # The library's absolute pressure is the gauge pressure plus 1.0 bar.
        fields["P_GAUGE"] = p_gauge if p_gauge is not None else (p_abs - 1.0 if p_abs is not None else 0.0)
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


# The record as state() hands it in before its inputs: texts blank, results
# NaN (so that a result the mode does not compute can be told), PHASE_NO 0.
def _blank_state_record() -> STEAM_REC:
    r = STEAM_REC()
    for name in _TEXTS:
        _rec.fill(getattr(r, name))
    for name in _RESULTS:
        setattr(r, name, _NAN)
    return r


_STATE_TEMPLATE = bytes(_blank_state_record())
_STATE_INPUTS = struct.Struct("<4d")  # MODE, T, P_GAUGE, X at offset 0
# Every field of STEAM_REC but the two messages (read only on failure), gaps skipped.
_STATE_RECORD = struct.Struct("<4d162x81s5x15d5s3xd13s3xi3f")
assert _STATE_RECORD.size == ctypes.sizeof(STEAM_REC)
_DOUBLE = struct.Struct("<d")
_FLOAT = struct.Struct("<f")
_INT32 = struct.Struct("<i")
_V_AT, _H_AT, _PHASE_NO_AT = STEAM_REC.V.offset, STEAM_REC.H.offset, STEAM_REC.PHASE_NO.offset
# Modes of the pairs that name one without mode or task: the given ones of
# t, x, pressure, v, h as bits 1, 2, 4, 8, 16.
_MODE_OF_GIVEN = {3: 1, 6: 2, 5: 3, 7: 3, 9: 4, 20: 99}
_TEXT_SEEN = {}  # record texts decoded before: the few texts of the library, kept
_MISSING = object()


def _text(raw: bytes):
    text = _TEXT_SEEN.get(raw)
    if text is None:
        text = _rec.text_or_none(raw)
        if len(_TEXT_SEEN) < 4096:
            _TEXT_SEEN[raw] = text
    return text


_new_state = object.__new__
_byref = ctypes.byref
_set_fields = object.__setattr__


def state(*, t: Optional[float] = None, x: Optional[float] = None, p_gauge: Optional[float] = None,
          v: Optional[float] = None, h: Optional[float] = None, mode: Optional[int] = None,
          task: Optional[int] = None, p_abs: Optional[float] = None) -> SteamState:
    """A steam state from two given quantities (VAPORCALC).

    t, x: mode 1; p_gauge, x: mode 2; p_gauge, t (x defaults to 1): mode 3;
    t, v: mode 4; p_gauge, h: mode 99 (mode=5 for the short form). Pressures
    in bar: p_gauge gauge, or p_abs absolute instead of p_gauge (passed as
    p_gauge = p_abs - 1.0 bar, as the library defines its gauge pressure).
    task=N with p_abs runs task N of the state driver directly, at p_abs.
    A request that `vaporcalc state` refuses raises ValueError with its text
    (TypeError for an input that is no number: a bool, a text, a complex
    number, or a task that is no int).
    """
    if (type(t) not in _PLAIN or type(x) not in _PLAIN or type(p_gauge) not in _PLAIN or type(v) not in _PLAIN
            or type(h) not in _PLAIN or type(p_abs) not in _PLAIN):
        _numbers(t, x, p_gauge, v, h, p_abs)
    r = STEAM_REC.from_buffer_copy(_STATE_TEMPLATE)
    m = None
    if mode is None and task is None and (p_abs is None or p_gauge is None):
        p = p_gauge if p_abs is None else p_abs - 1.0
        m = _MODE_OF_GIVEN.get((t is not None) | (x is not None) << 1 | (p is not None) << 2
                               | (v is not None) << 3 | (h is not None) << 4)
    if m is not None:  # the pairs as the table of _record_inputs fills them, without the table
        if m == 3:
            _STATE_INPUTS.pack_into(r, 0, 3.0, t, p, 1.0 if x is None else x)
        elif m == 99:
            _STATE_INPUTS.pack_into(r, 0, 99.0, _NAN, p, 0.0)
            _DOUBLE.pack_into(r, _H_AT, h)
        elif m == 4:
            _STATE_INPUTS.pack_into(r, 0, 4.0, t, 0.0, 0.0)
            _DOUBLE.pack_into(r, _V_AT, v)
        else:  # 1, 2: a saturation state, the diagram's saturated-steam curve
            _STATE_INPUTS.pack_into(r, 0, m, _NAN if t is None else t, 0.0 if p is None else p, x)
            _INT32.pack_into(r, _PHASE_NO_AT, 2)
    else:
        m = _choose_mode(t, x, p_gauge, v, h, mode, task, p_abs)
        for name, value in _record_inputs(m, t, x, p_gauge, v, h, task, p_abs).items():
            setattr(r, name, value)
    failed = _VAPORCALC(_byref(r))
    shown_p_gauge = not (m > 10000 or m == 1 or m == 4)
    (mode_out, t_out, p_gauge_out, x_out, region, p_abs_out, p_sat, v_vap, s_vap, h_vap, v_liq,
     s_liq, h_liq, t_sat, v_out, s_out, h_out, rho_vap, rho_liq, rho, wet, kappa, phase, phase_no, pmc_psi, pmc,
     psi) = _STATE_RECORD.unpack_from(r)
    if failed != 0:
        raise VaporcalcError(_rec.decode(r.MSG_DE), _rec.decode(r.MSG_EN))
    seen = _TEXT_SEEN.get
    phase_text, region_text, wet_text = seen(phase, _MISSING), seen(region, _MISSING), seen(wet, _MISSING)
    if phase_text is _MISSING or region_text is _MISSING or wet_text is _MISSING:
        phase_text, region_text, wet_text = _text(phase), _text(region), _text(wet)
    # NaN (not computed) is None; a coefficient of 0 is the library's "no value".
    result = _new_state(SteamState)
    _set_fields(result, "__dict__", {
        "mode": mode_out, "t": t_out if t_out == t_out else None,
        "p_gauge": p_gauge_out if shown_p_gauge else None,
        "x": x_out if x_out == x_out and (m < 3 or m > 10000 or _x_is_shown(m, phase_no, wet[0])) else None,
        "p_abs": p_abs_out if p_abs_out == p_abs_out else None, "p_sat": p_sat if p_sat == p_sat else None,
        "t_sat": t_sat if t_sat == t_sat else None, "v": v_out if v_out == v_out else None,
        "s": s_out if s_out == s_out else None, "h": h_out if h_out == h_out else None,
        "rho": rho if rho == rho else None,
        "v_vap": v_vap if v_vap == v_vap else None, "s_vap": s_vap if s_vap == s_vap else None,
        "h_vap": h_vap if h_vap == h_vap else None, "rho_vap": rho_vap if rho_vap == rho_vap else None,
        "v_liq": v_liq if v_liq == v_liq else None, "s_liq": s_liq if s_liq == s_liq else None,
        "h_liq": h_liq if h_liq == h_liq else None, "rho_liq": rho_liq if rho_liq == rho_liq else None,
        "kappa": kappa if kappa == kappa else None,
        "psi": psi if psi == psi and psi != 0.0 else None,
        "pmc_psi": pmc_psi if pmc_psi == pmc_psi and pmc_psi != 0.0 else None,
        "pmc": pmc if pmc == pmc and pmc != 0.0 else None,
        "region_text": region_text, "wet_text": wet_text, "phase_text": phase_text,
        "phase_no": phase_no if phase_text else None})
    return result


# The back pressure, bar absolute, at which the library takes the outflow
# function: the pressure-medium coefficients hold for it.
BACK_PRESSURE = 1.0


@dataclasses.dataclass(frozen=True)
class ReliefSizing:
    """The flow area a relief valve needs: A0 = K q_m / (alpha_w p0) in mm2 with p0 = state.p_abs in bar, once
    with the diagram coefficient K = PMC and once with K = PMC_PSI (mm2 bar h/kg), and the diameter of a circle of
    that area in mm. area_pmc and diameter_pmc are None where the diagram gives no coefficient."""
    state: SteamState
    q_m: float
    alpha_w: float
    p_back: float
    area_pmc: Optional[float]
    diameter_pmc: Optional[float]
    area_pmc_psi: Optional[float]
    diameter_pmc_psi: Optional[float]


class ReliefRefused(Exception):
    """A state that cannot be sized (no flow, no relief coefficients, or saturated water); reason says why, state is
    the state."""

    def __init__(self, reason: str, state: SteamState):
        super().__init__(reason)
        self.reason = reason
        self.state = state


def relief(*, q_m: float, alpha_w: float, t: Optional[float] = None, x: Optional[float] = None,
           p_gauge: Optional[float] = None, p_abs: Optional[float] = None, v: Optional[float] = None,
           h: Optional[float] = None, mode: Optional[int] = None, task: Optional[int] = None) -> ReliefSizing:
    """Relief-valve sizing: the state as state() takes it (modes 1, 2, 3 and 99, which compute the relief
    coefficients), the mass flow q_m in kg/h and the discharge coefficient alpha_w (0 < alpha_w <= 1).

    Raises ValueError for unusable inputs, VaporcalcError for a library message and ReliefRefused for a state
    without flow (p0 at or below the back pressure BACK_PRESSURE, the outflow function at its floor), without
    relief coefficients (water, a negative isentropic exponent) or of saturated water (x = 0 in modes 1 and 2).
    """
    _rec.number("q_m", q_m)
    _rec.number("alpha_w", alpha_w)
    # The texts of `vaporcalc relief`, which names the inputs as options.
    if not (q_m > 0 and math.isfinite(q_m)):
        raise ValueError("--q-m, the mass flow in kg/h, must be greater than 0")
    if not (0 < alpha_w <= 1):
        raise ValueError("--alpha-w, the discharge coefficient, must lie in 0 < alpha_w <= 1")
    if task is not None:
        raise ValueError("direct mode computes no relief coefficients: give the state as for modes 1, 2, 3 or 99")
    if v is not None or mode in (4, 5):
        raise ValueError("modes 4 and 5 compute no relief coefficients: give the state as for modes 1, 2, 3 or 99")
    s = state(t=t, x=x, p_gauge=p_gauge, p_abs=p_abs, h=h, mode=mode)
    if s.p_abs is None or s.kappa is None:
        raise ReliefRefused("the library computes no relief coefficients for water (PHASE_NO 4)" if s.phase_no == 4
                            else "the library computed no relief coefficients for this state", s)
    if s.mode in (1.0, 2.0) and s.x == 0.0:
        raise ReliefRefused("no steam: x = 0 is saturated water, for which the pressure-medium coefficients of steam "
                            "do not hold", s)
    if not s.p_abs > BACK_PRESSURE:
        raise ReliefRefused(f"no flow: p0 = {s.p_abs:g} bar abs is not above the back pressure of "
                            f"{BACK_PRESSURE:g} bar abs", s)
    if s.psi is None or s.psi <= _FLOAT.unpack(_FLOAT.pack(0.01))[0]:
        raise ReliefRefused("no flow: the outflow function is at its floor of 0.01" if s.psi is not None else
                            "the library gives no outflow function for this state (negative isentropic exponent, "
                            "or the diagram's range in mode 99)", s)

    def size(k):
        if k is None:
            return None, None
        area = k * q_m / (alpha_w * s.p_abs)
        return area, math.sqrt(4.0 * area / math.pi)

    area_pmc, diameter_pmc = size(s.pmc)
    area_pmc_psi, diameter_pmc_psi = size(s.pmc_psi)
    if area_pmc is None and area_pmc_psi is None:
        raise ReliefRefused("the library computed no pressure-medium coefficient", s)
    return ReliefSizing(state=s, q_m=q_m, alpha_w=alpha_w, p_back=BACK_PRESSURE, area_pmc=area_pmc,
                        diameter_pmc=diameter_pmc, area_pmc_psi=area_pmc_psi, diameter_pmc_psi=diameter_pmc_psi)


def isentropic_exponent(*, t: float, p: float, x: float) -> IsentropicExponent:
    """Isentropic exponent at t degC, p bar absolute, dryness fraction x (B_ISEX1)."""
    for name, value in (("t", t), ("p", p), ("x", x)):
        _rec.number(name, value)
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
    _rec.number("p", p)
    _rec.number("t", t)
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


_KINDS = {"U": "str", "S": "bytes", "b": "bool", "c": "complex", "O": "object", "M": "datetime64",
          "m": "timedelta64", "V": "void"}


def _broadcast(np, given: dict):
    """The shape of the given inputs (None: not given) broadcast together, and each of them flat in that shape.
    TypeError for an input that is not numbers (int or float): texts, bools or complex numbers stand for none."""
    arrays = {}
    for k, a in given.items():
        if a is None:
            continue
        a = np.asarray(a)
        if a.dtype.kind not in "iuf":
            raise TypeError(f"{k} must be numbers (int or float), not {_KINDS.get(a.dtype.kind, a.dtype.name)}")
        arrays[k] = a.astype(np.float64, copy=False)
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
