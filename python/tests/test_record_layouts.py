"""The bindings' record mirrors against the C headers, field by field.

Each packed record of vaporcalc.h and threadkit.h is read from the header
(the field declarations between #pragma pack(push, 1) and #pragma pack(pop),
their offsets checked against the header's own static assertions), and the
ctypes mirror of the binding must have the same fields in the same order,
each at the same offset, of the same size and kind.
"""

import ctypes
import pathlib
import re

import pytest

import threadkit
import vaporcalc

_ROOT = pathlib.Path(__file__).resolve().parents[2] / "AlleGlobalRoutinen"
_HEADERS = {
    "vaporcalc": _ROOT / "VAPORCALC" / "include" / "vaporcalc.h",
    "threadkit": _ROOT / "THREADKIT" / "include" / "threadkit.h",
}
_RECORDS = {
    "vaporcalc": ["STEAM_REC", "ISEX_REC", "CP_REC"],
    "threadkit": ["THREAD_REC", "SELECT_REC", "CHECK_REC"],
}

# C type of a field: (size of one element, the ctypes type of the mirror).
_C_TYPES = {
    "double": (8, ctypes.c_double),
    "float": (4, ctypes.c_float),
    "int32_t": (4, ctypes.c_int32),
    "char": (1, ctypes.c_ubyte),
}

_FIELD = re.compile(r"^\s*(double|float|int32_t|char)\s+(\w+)((?:\[\d+\])*)\s*;")
_STRUCT = re.compile(r"typedef struct (\w+) \{(.*?)\} \1;", re.S)


def header_records(path):
    """Every packed record of a header: name -> [(field, offset, element type, dims)]."""
    text = path.read_text(encoding="latin-1")
    packed = text[text.index("#pragma pack(push, 1)"):text.index("#pragma pack(pop)")]
    records = {}
    for name, body in _STRUCT.findall(packed):
        fields, offset = [], 0
        # Comments may run over several lines: drop them before reading.
        body = re.sub(r"/\*.*?\*/", "", body, flags=re.S)
        for line in body.splitlines():
            m = _FIELD.match(line)
            if not m:
                assert not line.strip(), f"{name}: unread declaration {line!r}"
                continue
            ctype, field, dims = m.group(1), m.group(2), [int(d) for d in re.findall(r"\d+", m.group(3))]
            count = 1
            for d in dims:
                count *= d
            fields.append((field, offset, ctype, dims))
            offset += _C_TYPES[ctype][0] * count
        records[name] = (fields, offset)
    return records, text


def header_asserts(text):
    """The header's own assertions: (record, field) -> offset, record -> size."""
    offsets = {(r, f): int(o) for r, f, o in re.findall(r"offsetof\((\w+), (\w+)\) == (\d+)", text)}
    sizes = {r: int(s) for r, s in re.findall(r"sizeof\((\w+)\) == (\d+)", text)}
    return offsets, sizes


def mirror_type(ctype, dims):
    t = _C_TYPES[ctype][1]
    for d in reversed(dims):
        t = t * d
    return t


def base_of(ctypes_type):
    """The element type and dimensions of a ctypes field type."""
    dims = []
    while hasattr(ctypes_type, "_length_"):
        dims.append(ctypes_type._length_)
        ctypes_type = ctypes_type._type_
    return ctypes_type, dims


_CASES = [(lib, rec) for lib, recs in _RECORDS.items() for rec in recs]


@pytest.mark.parametrize("lib,record", _CASES, ids=[r for _, r in _CASES])
def test_mirror_matches_the_header_field_by_field(lib, record):
    records, text = header_records(_HEADERS[lib])
    offsets, sizes = header_asserts(text)
    fields, size = records[record]
    # The reading of the header agrees with the header's own assertions.
    assert sizes[record] == size
    asserted = {f: o for (r, f), o in offsets.items() if r == record}
    assert asserted, f"{record}: no offset assertions found"
    for field, offset, _, _ in fields:
        if field in asserted:
            assert asserted[field] == offset, f"{record}.{field}"

    mirror = getattr(vaporcalc if lib == "vaporcalc" else threadkit, record)
    assert ctypes.sizeof(mirror) == size
    assert [f[0] for f in mirror._fields_] == [f[0] for f in fields]
    for (field, offset, ctype, dims), (name, mtype) in zip(fields, mirror._fields_):
        assert getattr(mirror, name).offset == offset, f"{record}.{field}"
        assert ctypes.sizeof(mtype) == ctypes.sizeof(mirror_type(ctype, dims)), f"{record}.{field}"
        assert base_of(mtype) == (_C_TYPES[ctype][1], dims), f"{record}.{field}"


def test_every_packed_record_of_the_headers_has_a_mirror():
    for lib, path in _HEADERS.items():
        records, _ = header_records(path)
        assert sorted(records) == sorted(_RECORDS[lib]), lib
