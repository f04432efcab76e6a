"""Python binding of the thread library THREADKIT (ctypes, no other package).

    >>> import threadkit
    >>> t = threadkit.thread(nominal=16, kind="SS", mu_head=0.12, mu_thread=0.12)
    >>> t.pitch, t.d_core, t.torque_factor

Lengths in millimetres, angles in degrees. Failures of the lookup raise
ThreadkitError with both message texts of the library and its status.
"""

import ctypes
import dataclasses
import math
from ctypes import c_float, c_int32, c_ubyte
from typing import List, Optional, Sequence

import _alle_records as _rec

__version__ = _rec.VERSION

__all__ = ["ThreadData", "BoltProposal", "PassedOver", "Selection", "CheckResult", "ThreadkitError", "thread", "select", "check",
           "english", "PARTS", "METHODS", "FIT_CHECKS", "CHECKS", "ENGLISH"]

RESULTS = ("D2_INT_MIN", "D2_INT_MAX", "D1_INT_MIN", "D1_INT_MAX", "D_EXT_MAX", "D_EXT_MIN", "D2_EXT_MAX",
           "D2_EXT_MIN", "D3_EXT_MAX", "D3_EXT_MIN", "D_HOLE", "D_BEARING", "D_SHANK", "D_FLANK", "D_FRICTION",
           "D_CORE", "D_STRESS", "LEAD_ANGLE", "THREAD_FRICTION_ANGLE", "HEAD_FRICTION_ANGLE", "TORQUE_FACTOR", "SW",
           "PART_STD", "TOOL_STD", "E_CORNERS", "SPANNER_D", "SOCKET_D", "BOLT2510_C8", "BOLT2510_C9",
           "SCREW_IN_LEN")

PARTS = {"stud": "F_STUD", "waisted": "F_WAISTED", "hex-4014": "F_HEX_4014", "hex-4017": "F_HEX_4017",
         "cap-4762": "F_CAP_4762", "set-4026": "F_SET_4026", "set-4028": "F_SET_4028", "nut-4032": "F_NUT_4032",
         "nut-2510": "F_NUT_2510", "capnut-2510": "F_CAPNUT_2510"}
METHODS = {"area": 1 << 29, "bit30": 1 << 30, "bit31": 1 << 31, "bit28": 1 << 28}
FIT_CHECKS = {"neighbour": 1, "radial": 2}
CHECKS = {"neighbour": 1, "radial": 2, "chord": 4, "tool-c": 8}


class THREAD_REC(ctypes.Structure):
    _pack_ = 1
    _fields_ = [
        ("LANG", c_int32), ("MSG_TEXT", c_ubyte * 81), ("GAP_85", c_ubyte * 3), ("STATUS", c_int32),
        ("D_NOM", c_float), ("MU_HEAD", c_float), ("MU_THREAD", c_float), ("SPARE_1", c_float), ("SPARE_2", c_float),
        ("D_HOLE_IN", c_float),
        ("F_PIPE_A", c_int32), ("F_PIPE_B", c_int32), ("F_METRIC", c_int32), ("F_STUD", c_int32),
        ("F_WAISTED", c_int32), ("F_CAP_4762", c_int32), ("F_SET_4026", c_int32), ("F_SET_4028", c_int32),
        ("F_HEX_4014", c_int32), ("F_HEX_4017", c_int32), ("F_NUT_4032", c_int32), ("F_NUT_2510", c_int32),
        ("F_CAPNUT_2510", c_int32),
        ("PIPE_SIZE", c_ubyte * 6), ("GAP_174", c_ubyte * 1), ("KIND", c_ubyte * 2), ("GAP_177", c_ubyte * 3),
        ("PITCH", c_float),
    ] + [(name, c_float) for name in RESULTS]


class SELECT_REC(ctypes.Structure):
    _pack_ = 1
    _fields_ = [
        ("LANG", c_int32), ("SPARE_TEXT", c_ubyte * 4), ("KIND", c_ubyte * 2), ("GAP_10", c_ubyte * 2),
        ("A_REQ", c_float), ("D_IN_USE", c_float), ("SPARE_C", c_float), ("N_MIN", c_float),
        ("D_BOLT_CIRCLE", c_float), ("D_INNER", c_float), ("SPARE_D", c_float), ("L_REF", c_float),
        ("Z_1A", c_float), ("F_1", c_float), ("K_1A", c_float), ("F_2", c_float), ("Z_2", c_float), ("K_2", c_float),
        ("F_3", c_float), ("Z_3", c_float), ("Z_1B", c_float), ("K_1B", c_float), ("Z_1C", c_float),
        ("K_1C", c_float), ("METHOD_BITS", c_int32), ("ROWS", (c_ubyte * 80) * 23),
    ]


class CHECK_REC(ctypes.Structure):
    _pack_ = 1
    _fields_ = [
        ("D_BOLT_CIRCLE", c_float), ("SPARE_A", c_float), ("N_BOLTS", c_int32), ("W_CORNERS", c_float),
        ("SPARE_B", c_float), ("D_TOOL_A", c_float), ("D_TOOL_B", c_float), ("D_INNER", c_float),
        ("D_TOOL_C", c_float), ("CHECK_BITS", c_int32), ("RESULT_BITS", c_int32),
    ]


_rec.check_layout(THREAD_REC, 304, {
    "LANG": 0, "MSG_TEXT": 4, "STATUS": 88, "D_NOM": 92, "D_HOLE_IN": 112, "F_PIPE_A": 116, "F_CAPNUT_2510": 164,
    "PIPE_SIZE": 168, "KIND": 175, "PITCH": 180, "D2_INT_MIN": 184, "D_HOLE": 224, "TORQUE_FACTOR": 264,
    "SCREW_IN_LEN": 300})
_rec.check_layout(SELECT_REC, 1936, {"KIND": 8, "A_REQ": 12, "N_MIN": 24, "L_REF": 40, "K_1C": 88,
                                     "METHOD_BITS": 92, "ROWS": 96})
_rec.check_layout(CHECK_REC, 44, {"N_BOLTS": 8, "W_CORNERS": 12, "D_TOOL_C": 32, "CHECK_BITS": 36,
                                  "RESULT_BITS": 40})

_lib = _rec.load("THREADKIT")
for _name, _type in (("GEWDATEN", THREAD_REC), ("GEWWAHL", SELECT_REC), ("GEWKONTROLLE", CHECK_REC)):
    getattr(_lib, _name).argtypes = [ctypes.POINTER(_type)]
    getattr(_lib, _name).restype = c_int32


# English for every message and note the library writes (both of its message texts are German, the second
# language's text spells one word differently). The library's bytes stay as they are; the hosts add these.
ENGLISH = {
    # Messages of the thread lookup.
    "E:Gewinde < M5 oder > M1000 nicht vorgesehen": "E:thread below M5 or above M1000 not provided",
    "E:Gewinde nicht vorgesehen": "E:thread not provided",
    "E:Stiftschraube nicht vorgesehen": "E:stud not provided",
    "E:Dehnschraube nicht vorgesehen": "E:reduced-shank bolt not provided",
    "E:Mutter DIN 2510 nicht vorgesehen": "E:nut DIN 2510 not provided",
    "E:Kapselmutter DIN 2510 nicht vorgesehen": "E:cap nut DIN 2510 not provided",
    "E:KapselMutter DIN 2510 nicht vorgesehen": "E:cap nut DIN 2510 not provided",
    "E:6Kt.-Schraube DIN EN ISO 4014 nicht vorgesehen": "E:hexagon head bolt DIN EN ISO 4014 not provided",
    "E:6Kt.-Schraube DIN EN ISO 4017 nicht vorgesehen": "E:hexagon head screw DIN EN ISO 4017 not provided",
    "E:Zyl.-Schraube DIN EN ISO 4762 nicht vorgesehen": "E:hexagon socket head cap screw DIN EN ISO 4762 not provided",
    "E:Gewindestift DIN EN ISO 4026 nicht vorgesehen": "E:set screw DIN EN ISO 4026 not provided",
    "E:Gewindestift DIN EN ISO 4028 nicht vorgesehen": "E:set screw DIN EN ISO 4028 not provided",
    "E:6Kt.-Mutter DIN EN ISO 4032 nicht vorgesehen": "E:hexagon nut DIN EN ISO 4032 not provided",
    "E:Nicht als Regelgewinde vorgesehen (Steigung eingeben)": "E:not provided as a coarse thread (give the pitch)",
    "E:Steigung nicht vorgesehen": "E:pitch not provided",
    "E:Gewinde mit eingegebener Steigung nicht vorgesehen": "E:thread not provided with the given pitch",
    "E:Schraubenart nicht vorgesehen": "E:kind of bolt not provided",
    "E:Rohrgewinde nicht vorgesehen": "E:pipe thread not provided",
    # Notes of the bolt proposals.
    "Nur mit Steckschl\u00fcssel nach DIN 3124": "socket wrench DIN 3124 only",
    "Eingesetztes Gewinde": "thread now in use",
}
_IN_USE_JOIN = "Eingesetztes Gewinde , "
NOT_TRANSLATED = " [no English text]"


def english(text: str) -> str:
    """The English of a text of the library: from ENGLISH, a note "Eingesetztes Gewinde , X" in both parts; a text
    that is not in the table as it came, followed by NOT_TRANSLATED."""
    if not text:
        return text
    if text in ENGLISH:
        return ENGLISH[text]
    if text.startswith(_IN_USE_JOIN):
        rest = english(text[len(_IN_USE_JOIN):])
        if not rest.endswith(NOT_TRANSLATED):
            return "thread now in use, " + rest
    return text + NOT_TRANSLATED


class ThreadkitError(Exception):
    """A message of the thread lookup: the library's text (German) as message_de, its English as message_en (str()
    of the error), and the status (100, 101 or unchanged). message_1 and message_2 are the library's two texts
    (LANG 1 and 2)."""

    def __init__(self, message_1: str, message_2: str, status: int):
        super().__init__(english(message_1))
        self.message_1 = message_1
        self.message_2 = message_2
        self.message_de = message_1
        self.message_en = english(message_1)
        self.status = status


ThreadData = dataclasses.make_dataclass(
    "ThreadData",
    [("d_nom", float), ("pitch", float), ("pipe_size", Optional[str]), ("kind", Optional[str]), ("status", int)]
    + [(name.lower(), Optional[float]) for name in RESULTS],
    frozen=True)
ThreadData.__doc__ = """Dimensions in mm, angles in degrees, TORQUE_FACTOR in mm (torque per preload).

A result that this lookup did not compute is None: the library hands back every result, the ones its path does not
set as an earlier lookup left them. The friction angles and the torque factor need the friction coefficients (a
coefficient of 0 is none); a pipe thread's torque factor is never given, because the library computes it with the
friction diameter of an earlier lookup."""

_LIMITS = ("D2_INT_MIN", "D2_INT_MAX", "D1_INT_MIN", "D1_INT_MAX", "D_EXT_MAX", "D_EXT_MIN", "D2_EXT_MAX",
           "D2_EXT_MIN", "D3_EXT_MAX", "D3_EXT_MIN")
_TOOL = ("SW", "SPANNER_D", "SOCKET_D", "TOOL_STD", "D_BEARING", "PART_STD")


def _computed(r) -> set:
    """The results that the lookup path of a successful call sets from this call's data alone."""
    done = set()

    def torque():
        done.add("LEAD_ANGLE")
        if r.MU_THREAD > 0:
            done.add("THREAD_FRICTION_ANGLE")
        if r.MU_HEAD > 0:
            done.add("HEAD_FRICTION_ANGLE")
        if r.MU_THREAD > 0 and r.MU_HEAD > 0 and "D_FRICTION" in done:
            done.add("TORQUE_FACTOR")

    if r.F_PIPE_A == 1 or r.F_PIPE_B == 1:
        done.update(_LIMITS, ("D_FLANK", "D_STRESS", "D_CORE"))
        torque()  # with the friction diameter of an earlier lookup: no torque factor
        return done
    kind = bytes(r.KIND)
    stud, waisted_kind, thread_only = kind == b"SS", kind == b"DS", kind == b"  "
    flag = lambda name: getattr(r, name) == 1  # noqa: E731
    if flag("F_STUD"):
        done.add("D_HOLE")
    elif any(flag(f) for f in ("F_HEX_4014", "F_HEX_4017", "F_CAP_4762", "F_SET_4026", "F_SET_4028")):
        done.update(("D_HOLE",) + _TOOL)
    elif flag("F_WAISTED") or waisted_kind or stud:
        done.add("D_HOLE")
    if (any(flag(f) for f in ("F_NUT_2510", "F_CAPNUT_2510", "F_NUT_4032")) or waisted_kind
            or (stud and not flag("F_CAP_4762"))):
        done.update(_TOOL)
    if "SW" in done:
        done.add("E_CORNERS")
    if stud or thread_only or any(flag(f) for f in ("F_METRIC", "F_SET_4028", "F_SET_4026", "F_CAP_4762",
                                                     "F_HEX_4017", "F_STUD", "F_HEX_4014")):
        done.update(_LIMITS, ("SCREW_IN_LEN", "D_CORE"))
    if flag("F_WAISTED") or waisted_kind:
        done.update(_LIMITS, ("D_SHANK", "BOLT2510_C8", "BOLT2510_C9", "D_CORE"))
    if thread_only:
        done.add("D_FLANK")
        return done
    if "D_BEARING" in done and "D_HOLE" in done:
        done.add("D_FRICTION")
    if r.STATUS == 2 or not (stud or waisted_kind):
        return done
    done.update(("D_FLANK", "D_STRESS"))
    torque()
    return done


@dataclasses.dataclass(frozen=True)
class BoltProposal:
    row: int
    count: int
    diameter: int
    pitch: float
    note: str  # as the library writes it (German)
    note_en: str


@dataclasses.dataclass(frozen=True)
class PassedOver:
    """A candidate size without proposal and the rule that stopped it (as `threadkit select` tells it)."""
    row: int
    diameter: int
    reason: str


@dataclasses.dataclass(frozen=True)
class Selection:
    rows: List[str]
    proposals: List[BoltProposal]
    passed_over: List[PassedOver]


# The candidate sizes of the selection, in row order.
CANDIDATES = {"SS": (6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 42, 45, 48, 52, 56, 60, 64, 68),
              "DS": (12, 16, 20, 24, 27, 30, 33, 36, 39, 42, 45, 48, 52, 56, 64, 72)}


def _proposals(r) -> List[BoltProposal]:
    found = []
    for k, row in enumerate((bytes(row) for row in r.ROWS), start=1):
        if row.startswith(b"FREI") or not row.strip():
            continue
        note = _rec.decode(row[20:80])
        found.append(BoltProposal(row=k, count=int(row[0:3]), diameter=int(row[8:10]), pitch=float(row[13:17]),
                                  note=note, note_en=english(note)))
    return found


def _select_again(request, bits: int, n_min: float):
    r = SELECT_REC.from_buffer_copy(request)
    r.METHOD_BITS, r.N_MIN = ctypes.c_int32(bits).value, n_min
    for row in r.ROWS:
        _rec.fill(row)
    _lib.GEWWAHL(ctypes.byref(r))
    return r


def _passed_over(request, result, found) -> List[PassedOver]:
    """Why each candidate without proposal got none: the lookup of the size, the same request without the fit
    checks and without the end of the search at N_MIN, asked of the library again (as the tool does)."""
    sizes = CANDIDATES[bytes(request.KIND).decode("ascii")]
    bits = request.METHOD_BITS & 0xFFFFFFFF
    method, checks, area = bits & ~3, bits & 3, bool(bits & (1 << 29))
    n_min = -1.0 if area else request.N_MIN
    relaxed = _select_again(request, method, n_min)
    relaxed_found = _proposals(relaxed)

    def stop_row(proposals):
        return next((p.row for p in proposals if float(p.count) == request.N_MIN), 0)

    def free(r, row):
        return bytes(r.ROWS[row - 1]).startswith(b"FREI")

    stopped, relaxed_stop = stop_row(found), 0 if area else stop_row(relaxed_found)
    out = []
    for row, d in enumerate(sizes, start=1):
        if not free(result, row):
            continue
        if stopped and row > stopped:
            reason = f"not tried: M{sizes[stopped - 1]} needs only --n-min {request.N_MIN:g} bolts, which ends the search"
        elif d == 6:
            reason = "never proposed: the selection passes 6 mm over"
        else:
            t = THREAD_REC()
            t.LANG, t.D_NOM, t.STATUS = 1, d, 2
            _rec.fill(t.MSG_TEXT)
            _rec.fill(t.PIPE_SIZE)
            t.KIND[:] = bytes(request.KIND)
            if _lib.GEWDATEN(ctypes.byref(t)) != 0:
                reason = "no data: " + english(_rec.decode(t.MSG_TEXT))
            elif relaxed_stop and row > relaxed_stop:
                reason = (f"the fit checks at the count that carries the loads (not told apart: without them "
                          f"M{sizes[relaxed_stop - 1]} needs only --n-min {request.N_MIN:g} bolts, which ends the "
                          f"search)")
            elif free(relaxed, row):
                reason = ("count limit: no count from the one the area needs up to 1000 bolts divides the circle "
                          "into whole or half degrees" if area else
                          f"fit on the circle: the nuts ({t.E_CORNERS:.1f} mm across corners) are wider than the gap "
                          f"between neighbouring bolts before the loads are carried, or more than 1000 bolts are "
                          f"needed")
            else:
                failed = [what for bit, what in (
                    (1, "neighbour check: the nut and its spanner or socket do not fit between neighbouring bolts"),
                    (2, "radial check: the nut and its spanner or socket do not clear the inner diameter"))
                    if checks & bit and free(_select_again(request, method | bit, n_min), row)]
                count = next(p.count for p in relaxed_found if p.row == row)
                reason = f"{count} bolts carry the loads, but " + (
                    "; ".join(failed) or "the neighbour and radial checks together reject it")
        out.append(PassedOver(row=row, diameter=d, reason=reason))
    return out


@dataclasses.dataclass(frozen=True)
class CheckResult:
    result_bits: int
    failed_bits: List[int]

    @property
    def fits(self) -> bool:
        return self.result_bits == 0


def _float32(value) -> float:
    """value as the record's float field holds it."""
    return c_float(value).value


def _positive(value) -> bool:
    return math.isfinite(_float32(value)) and _float32(value) > 0


def _kind_name(kind) -> str:
    return {"SS": "stud (SS)", "DS": "reduced-shank bolt (DS)"}.get(kind, "thread only")


def _thread_request(nominal, pitch, pipe, pipe_table, kind, parts, metric, dimensions_only, mu_head, mu_thread, hole,
                    nonstandard_diameter) -> None:
    """ValueError or TypeError, with the text of `threadkit thread`, for a lookup that the library would answer with
    numbers that mean nothing."""
    for name, value in (("nominal", nominal), ("pitch", pitch), ("mu_head", mu_head), ("mu_thread", mu_thread),
                        ("hole", hole)):
        if value is not None:
            _rec.number(name, value)
    if pipe is not None and not isinstance(pipe, str):
        raise TypeError(f"pipe must be a text such as \"1 1/4\", not {type(pipe).__name__}")
    if isinstance(parts, str):
        raise TypeError("parts must be a sequence of part names, not str")
    if pipe_table is not None and pipe_table not in ("a", "b"):
        raise ValueError(f"--pipe-table: {pipe_table} not in {{a,b}}")
    if kind is not None and kind not in ("SS", "DS"):
        raise ValueError(f"--kind: {kind} not in {{SS,DS}}")
    if pitch is not None and not pitch > 0:
        raise ValueError("--pitch must be greater than 0")
    for name, value in (("--mu-head", mu_head), ("--mu-thread", mu_thread)):
        if value is not None and not _positive(value):
            raise ValueError(f"{name} must be a friction coefficient greater than 0 (leave it out for no torque data)")
    if (mu_head is None) != (mu_thread is None):
        raise ValueError("the torque data need both --mu-head and --mu-thread")
    if hole is not None and not _positive(hole):
        raise ValueError("--hole must be a diameter greater than 0 (leave it out for the chart's hole)")
    if pipe is not None:
        if pitch is not None:
            raise ValueError("a pipe thread has the pitch of its table: give no pitch with --pipe")
        if kind is not None or parts or metric or dimensions_only or hole is not None:
            raise ValueError("a pipe thread takes no --kind, --part, --metric, --dimensions-only or --hole")
        if nominal is not None:
            raise ValueError("give either a metric designation or --pipe")
        if len(pipe) > 6:
            raise ValueError("a pipe thread size has at most 6 characters")
        return
    if pipe_table is not None:
        raise ValueError("--pipe-table belongs to --pipe")
    d = None if nominal is None else _float32(nominal)
    if d is not None and d != math.trunc(d) and not nonstandard_diameter:
        raise ValueError(f"M{d:g} is no standard diameter: the chart row of M{math.trunc(d):g} would be used with the "
                         f"diameter {d:g} (give --nonstandard-diameter to compute it anyway)")
    if mu_head is not None and kind is None:
        raise ValueError("friction counts only for the torque data of --kind SS or DS")
    if mu_head is not None and dimensions_only:
        raise ValueError("--dimensions-only computes no torque data: give no friction")
    if nominal is None:
        raise ValueError("give a metric designation such as M16 or M20x1.5, or --pipe SIZE")
    for part in parts:
        if part not in PARTS:
            raise ValueError(f"unknown part \"{part}\" (parts: {', '.join(PARTS)})")


def _thread_record(nominal, pitch, pipe, pipe_table, kind, parts, metric, dimensions_only, mu_head, mu_thread,
                   hole, lang):
    r = THREAD_REC()
    r.LANG = lang
    _rec.fill(r.MSG_TEXT)
    _rec.fill(r.PIPE_SIZE)
    _rec.fill(r.KIND, kind or "")
    if pipe is not None:
        _rec.fill(r.PIPE_SIZE, pipe)
        if pipe_table == "b":
            r.F_PIPE_B = 1
        else:
            r.F_PIPE_A = 1
    else:
        r.D_NOM = nominal
        r.PITCH = pitch or 0.0
    for part in parts:
        setattr(r, PARTS[part], 1)
    r.F_METRIC = 1 if metric else 0
    r.STATUS = 2 if dimensions_only else 0
    r.MU_HEAD, r.MU_THREAD, r.D_HOLE_IN = mu_head or 0.0, mu_thread or 0.0, hole or 0.0
    return r


def thread(*, nominal: Optional[float] = None, pitch: Optional[float] = None, pipe: Optional[str] = None,
           pipe_table: Optional[str] = None, kind: Optional[str] = None, parts: Sequence[str] = (),
           metric: bool = False, dimensions_only: bool = False, mu_head: Optional[float] = None,
           mu_thread: Optional[float] = None, hole: Optional[float] = None, nonstandard_diameter: bool = False):
    """Thread, part and tool dimensions with torque data (GEWDATEN).

    nominal: nominal diameter in mm (with pitch in mm, or the chart's pitch); a diameter between the chart's rows
    (16.5) only with nonstandard_diameter=True (the library reads the row below and computes with the diameter
    given); pipe: pipe thread size such as "1 1/4" (pipe_table "a", the default, or "b"); kind: "SS" stud, "DS"
    reduced-shank bolt, None thread only; parts: names of PARTS; mu_head and mu_thread (both, greater than 0) for
    the friction angles and the torque factor; hole: a clearance hole in mm instead of the chart's. The requests
    that `threadkit thread` refuses raise ValueError (TypeError for a value of the wrong type) with its text.
    """
    _thread_request(nominal, pitch, pipe, pipe_table, kind, parts, metric, dimensions_only, mu_head, mu_thread, hole,
                    nonstandard_diameter)
    args = (nominal, pitch, pipe, pipe_table, kind, parts, metric, dimensions_only, mu_head, mu_thread, hole)
    r = _thread_record(*args, lang=1)
    if _lib.GEWDATEN(ctypes.byref(r)) != 0:
        second = _thread_record(*args, lang=2)
        _lib.GEWDATEN(ctypes.byref(second))
        raise ThreadkitError(_rec.decode(r.MSG_TEXT), _rec.decode(second.MSG_TEXT), r.STATUS)
    if pitch is not None and r.PITCH != _float32(pitch):
        raise ValueError(f"the {', '.join(parts) if parts else _kind_name(kind)} M{r.D_NOM:g} has the pitch "
                         f"{r.PITCH:g} of its table, not {_float32(pitch):g}: leave the pitch out")
    done = _computed(r)
    return ThreadData(d_nom=r.D_NOM, pitch=r.PITCH, pipe_size=_rec.text_or_none(r.PIPE_SIZE),
                      kind=_rec.text_or_none(r.KIND), status=r.STATUS,
                      **{name.lower(): getattr(r, name) if name in done else None for name in RESULTS})


# The options of `threadkit select` and `threadkit check` that are sizes, forces or strengths (0 or more), by the
# keyword that stands for them here.
_SELECT_SIZES = {"area": "--area", "in_use": "--in-use", "n_min": "--n-min", "bolt_circle": "--bolt-circle",
                 "inner": "--inner", "l_ref": "--l-ref", "f_1": "--f1", "f_2": "--f2", "f_3": "--f3", "k_1a": "--k1a",
                 "k_1b": "--k1b", "k_1c": "--k1c", "k_2": "--k2"}
_CHECK_SIZES = {"corners": "--corners", "tool_a": "--tool-a", "tool_b": "--tool-b", "inner": "--inner",
                "tool_c": "--tool-c"}


def _sizes(values: dict, options: dict) -> None:
    """TypeError for a value that is no number, ValueError (the tool's text) for the first size that is negative or
    not finite."""
    for name, value in values.items():
        _rec.number(name, value)
    for name, option in options.items():
        v = _float32(values[name])
        if not (v >= 0 and math.isfinite(v)):
            raise ValueError(f"{option} must be 0 or more")


def select(*, kind: str, method: str, fit_checks: Optional[Sequence[str]] = None, area: float = 0.0, n_min: float = 2.0,
           bolt_circle: float = 0.0, inner: float = 0.0, in_use: float = 0.0, l_ref: float = 0.0,
           f_1: float = 0.0, z_1a: float = 1.0, k_1a: float = 1.0, z_1b: float = 1.0, k_1b: float = 0.0,
           z_1c: float = 1.0, k_1c: float = 0.0, f_2: float = 0.0, z_2: float = 1.0, k_2: float = 1.0,
           f_3: float = 0.0, z_3: float = 1.0) -> Selection:
    """Bolt-size and bolt-count proposals for a flange (GEWWAHL).

    kind "SS" or "DS"; method one of METHODS ("area" uses area, the required
    core cross-section in mm2; the load-case methods need bolt_circle);
    fit_checks names of FIT_CHECKS, by default both when a bolt circle is
    given, else none (() or ["none"] for none). Lengths in mm, forces and
    strengths in N and N/mm2 (or any units whose ratio is mm2). passed_over
    tells for each candidate size without proposal the rule that stopped it.
    The requests that `threadkit select` refuses raise ValueError (TypeError
    for a value of the wrong type) with its text.
    """
    if kind not in ("SS", "DS"):
        raise ValueError(f"--kind: {kind} not in {{SS,DS}}")
    if method not in METHODS:
        raise ValueError(f"--method: {method} not in {{{','.join(METHODS)}}}")
    _sizes(dict(area=area, in_use=in_use, n_min=n_min, bolt_circle=bolt_circle, inner=inner, l_ref=l_ref, f_1=f_1,
                f_2=f_2, f_3=f_3, k_1a=k_1a, k_1b=k_1b, k_1c=k_1c, k_2=k_2, z_1a=z_1a, z_1b=z_1b, z_1c=z_1c, z_2=z_2,
                z_3=z_3), _SELECT_SIZES)
    if method == "area" and not _float32(area) > 0:
        raise ValueError("the area method needs the required core cross-section --area, greater than 0")
    if method != "area" and not _float32(bolt_circle) > 0:
        raise ValueError("the load-case methods need --bolt-circle: the count grows only while the nuts fit on the "
                         "circle")
    if fit_checks is None:
        fit_checks = tuple(FIT_CHECKS) if _float32(bolt_circle) > 0 else ()
    if isinstance(fit_checks, str):
        raise TypeError("fit_checks must be a sequence of check names, not str")
    bits = METHODS[method]
    for c in fit_checks:
        if c == "none" and len(fit_checks) == 1:
            continue
        if c not in FIT_CHECKS:
            raise ValueError(f"unknown fit check \"{c}\" (neighbour, radial, or none alone)")
        bits |= FIT_CHECKS[c]
    if bits & 3 and not _float32(bolt_circle) > 0:  # a fit check on no circle rejects every size
        raise ValueError("the fit checks need --bolt-circle (or --check none)")
    r = SELECT_REC()
    r.LANG = 1
    _rec.fill(r.SPARE_TEXT)
    _rec.fill(r.KIND, kind)
    for row in r.ROWS:
        _rec.fill(row)
    r.A_REQ, r.D_IN_USE, r.N_MIN, r.D_BOLT_CIRCLE, r.D_INNER, r.L_REF = area, in_use, n_min, bolt_circle, inner, l_ref
    r.Z_1A, r.F_1, r.K_1A, r.Z_1B, r.K_1B, r.Z_1C, r.K_1C = z_1a, f_1, k_1a, z_1b, k_1b, z_1c, k_1c
    r.F_2, r.Z_2, r.K_2, r.F_3, r.Z_3 = f_2, z_2, k_2, f_3, z_3
    r.METHOD_BITS = ctypes.c_int32(bits).value
    request = SELECT_REC.from_buffer_copy(r)
    _lib.GEWWAHL(ctypes.byref(r))
    found = _proposals(r)
    return Selection(rows=[_rec.decode(row) for row in r.ROWS], proposals=found,
                     passed_over=_passed_over(request, r, found))


def check(*, bolt_circle: float, bolts: int, corners: float, tool_a: float = 0.0, tool_b: float = 0.0,
          inner: float = 0.0, tool_c: float = 0.0, checks: Sequence[str] = tuple(CHECKS)) -> CheckResult:
    """Do the parts and tools fit on the bolt circle? (GEWKONTROLLE). checks: names of CHECKS. The requests that
    `threadkit check` refuses raise ValueError (TypeError for a value of the wrong type) with its text."""
    # The tool reports the bolt count before the bolt circle before the other sizes.
    sizes = dict(corners=corners, tool_a=tool_a, tool_b=tool_b, inner=inner, tool_c=tool_c)
    _rec.number("bolt_circle", bolt_circle)
    for name, value in sizes.items():
        _rec.number(name, value)
    bolts = _rec.whole(bolts, 2, 2147483647, "--bolts is the number of bolts: a whole number from 2 to 2147483647")
    if not _positive(bolt_circle):
        raise ValueError("--bolt-circle must be greater than 0")
    _sizes(sizes, _CHECK_SIZES)
    if isinstance(checks, str):
        raise TypeError("checks must be a sequence of check names, not str")
    bits = 0
    for c in checks:
        if c not in CHECKS:
            raise ValueError(f"unknown check \"{c}\" (neighbour, radial, chord, tool-c)")
        bits |= CHECKS[c]
    r = CHECK_REC(D_BOLT_CIRCLE=bolt_circle, N_BOLTS=bolts, W_CORNERS=corners, D_TOOL_A=tool_a, D_TOOL_B=tool_b,
                  D_INNER=inner, D_TOOL_C=tool_c, CHECK_BITS=bits, RESULT_BITS=0)
    _lib.GEWKONTROLLE(ctypes.byref(r))
    result = r.RESULT_BITS & 0xFFFFFFFF
    return CheckResult(result_bits=r.RESULT_BITS, failed_bits=[b for b in range(32) if result >> b & 1])
