"""Shared pieces of the ctypes bindings: loading a library, record texts.

The libraries' records are packed; texts are fixed-width, blank-padded 8-bit
characters that are never terminated. Text fields are mirrored as arrays of
c_ubyte so that every byte, blanks included, is seen.
"""

import ctypes
import os
import pathlib
import re
import sys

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
