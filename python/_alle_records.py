"""Shared pieces of the ctypes bindings: loading a library, record texts.

The libraries' records are packed; texts are fixed-width, blank-padded 8-bit
characters that are never terminated. Text fields are mirrored as arrays of
c_ubyte so that every byte, blanks included, is seen.
"""

import ctypes
import math
import numbers
import os
import pathlib
import re
import sys
import threading
import time

_HERE = pathlib.Path(__file__).resolve().parent


def _project_version() -> str:
    """The project's version: written into the installed package by its build,
    read from the project's CMakeLists.txt in a source checkout."""
    try:
        from _alle_version import VERSION as installed
        return installed
    except ImportError:
        text = (_HERE.parent / "CMakeLists.txt").read_text(encoding="utf-8")
        return re.search(r"project\(\s*\w+\s+VERSION\s+([0-9.]+)", text).group(1)


VERSION = _project_version()

# 8-bit characters of the libraries that are not Latin-1: u umlaut in code
# page 850 and "less or equal" in code page 437. Everything else is Latin-1
# (0xFC u umlaut, 0xDC U umlaut, 0xB0 degree sign).
_SPECIAL = {0x81: "\u00fc", 0xF3: "\u2264"}


def number(name: str, value):
    """value where it is a real number (int, float, or numpy's); TypeError for a bool, a text, a complex number or
    anything else, which a ctypes field or struct would take as a number or refuse with a message of its own."""
    if type(value) is float or type(value) is int:
        return value
    if isinstance(value, numbers.Real) and not isinstance(value, bool):
        return value
    raise TypeError(f"{name} must be a number (int or float), not {type(value).__name__}")


def whole(value, lo: int, hi: int, message: str) -> int:
    """value as an int where it is a whole number (an int, numpy's, or a float such as 4.0, as the tools take the
    text "4.0") from lo to hi: TypeError(message) for any other value (a bool, a float with a fraction, a text),
    ValueError(message) for a whole number out of the range."""
    if isinstance(value, float) and value.is_integer():
        value = int(value)
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(message)
    if not lo <= value <= hi:
        raise ValueError(message)
    return int(value)


THREADS = "threads is None or a whole number of 1 or more"


def decode(raw: bytes) -> str:
    """The text of a record field without its trailing blanks."""
    return "".join(_SPECIAL.get(b, chr(b)) for b in bytes(raw)).rstrip(" ")


def text_or_none(raw: bytes):
    text = decode(raw)
    return text if text else None


def fill(field, text: str = "") -> None:
    """Left-aligned ASCII text, blanks to the end of the field."""
    data = text.encode("ascii")[: len(field)]
    field[:] = data + b" " * (len(field) - len(data))


def check_layout(record, size, offsets) -> None:
    """Fails the import when the mirror does not match the library's layout."""
    if ctypes.sizeof(record) != size:
        raise ImportError(f"{record.__name__} is {ctypes.sizeof(record)} bytes, expected {size}")
    for name, offset in offsets.items():
        actual = getattr(record, name).offset
        if actual != offset:
            raise ImportError(f"{record.__name__}.{name} at offset {actual}, expected {offset}")


def load(name: str):
    """Loads libNAME.so.MAJOR (NAME.dll on Windows).

    The environment variable NAME_LIBRARY names the file; without it the copy
    that the package build put beside the package, then the build tree of a
    source checkout and then the system's search path are tried.
    """
    explicit = os.environ.get(f"{name}_LIBRARY")
    windows = sys.platform == "win32"
    loader = ctypes.WinDLL if windows else ctypes.CDLL  # stdcall on 32-bit Windows
    if explicit:
        return loader(explicit)
    file = f"{name}.dll" if windows else f"lib{name}.so.{VERSION.split('.')[0]}"
    candidates = [_HERE / name.lower() / file]
    candidates += [_HERE.parent / "build" / preset / "AlleGlobalRoutinen" / name / file for preset in ("release", "debug")]
    for candidate in candidates:
        if candidate.exists():
            return loader(str(candidate))
    return loader(file)


# Records are handed to the threads in blocks of this many, one block at a
# time, so that expensive states do not pile up in one thread's share.
BLOCK = 64

# What one call costs the other threads: each call gives the interpreter
# lock away and takes it back, and while the lock is contended each handoff
# takes a few microseconds (measured on x86-64 Linux with 1 to 12 threads:
# calls of 3 us ran slowest with threads, calls of 18 us fastest with 3
# threads, calls of 250 us 6.7 times faster with 8 threads).
LOCK_HANDOFF_SECONDS = 2.5e-6


def default_threads() -> int:
    """The processors this process may run on."""
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:  # not on Linux
        return os.cpu_count() or 1


def _threads_for(entry, sample) -> int:
    """The number of threads for calls like those on the sample records (copies, computed once here)."""
    addresses = range(sample.ctypes.data, sample.ctypes.data + sample.nbytes, sample.itemsize)
    start = time.perf_counter()
    for address in addresses:
        entry(address)
    per_call = (time.perf_counter() - start) / len(addresses)
    return min(default_threads(), max(1, round(math.sqrt(per_call / LOCK_HANDOFF_SECONDS))))


def call_each(lib, name: str, records, threads=None):
    """Calls entry point name once per record of the numpy record array records; the return codes (a list).

    Each record is computed by one call of its own, as a single call would
    compute it. ctypes releases the interpreter lock during each call, so
    calls in several threads run at once; the records go to the threads in
    blocks of BLOCK. threads=None chooses the number from the time that
    BLOCK records spread over the input take (computed once more, on copies):
    no threads for cheap calls, whose handoffs of the interpreter lock would
    cost more than they gain, up to default_threads() for expensive ones, and
    none below 4 * BLOCK records. threads=N uses up to N threads.
    """
    entry = lib[name]  # a function object of its own, taking the record's address
    entry.argtypes = [ctypes.c_void_p]
    entry.restype = ctypes.c_int32
    if threads is not None:
        threads = whole(threads, 1, sys.maxsize, THREADS)
    n, size, base = len(records), records.itemsize, records.ctypes.data
    codes = [None] * n
    failures = []

    def compute(lo):
        hi = min(n, lo + BLOCK)
        part = list(map(entry, range(base + lo * size, base + hi * size, size)))
        codes[lo:hi] = part

    if threads is None:
        threads = 1 if n < 4 * BLOCK else _threads_for(entry, records[:: n // BLOCK][:BLOCK].copy())
    blocks = iter(range(0, n, BLOCK))
    workers = min(threads, -(-n // BLOCK)) - 1  # besides the calling thread

    def run():
        try:
            for lo in blocks:  # the shared iterator hands out each block once
                compute(lo)
        except BaseException as e:  # given to the caller after the join
            failures.append(e)

    pool = [threading.Thread(target=run, name=f"{name}-{k}") for k in range(workers)]
    for w in pool:
        w.start()
    try:
        run()
    finally:
        for w in pool:
            w.join()
    if failures:
        raise failures[0]
    return codes


def decode_each(np, field):
    """decode() of every element of a text field (numpy array of shape (n, width)): an object array."""
    raw, width = np.ascontiguousarray(field).tobytes(), field.shape[1]
    known = {}
    texts = np.empty(len(field), dtype=object)
    texts[:] = [known[b] if b in known else known.setdefault(b, decode(b))
                for b in (raw[k:k + width] for k in range(0, len(raw), width))]
    return texts
