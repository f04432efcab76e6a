"""The threadkit tool run as a subprocess, as a user runs it."""

import codecs
import json
import math
import os
import pathlib
import re
import subprocess
import sys

import pytest

TOOL = os.environ["THREADKIT_TOOL"]
ROOT = pathlib.Path(__file__).resolve().parents[2]


def run(*args, stdin=None):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True, text=True, timeout=60)


def run_json(*args):
    p = run(*args, "--json")
    return p.returncode, json.loads(p.stdout)


def test_stud_with_torque_data():
    rc, j = run_json("thread", "M16", "--kind", "SS", "--mu-head", "0.12", "--mu-thread", "0.12")
    assert rc == 0 and j["RESULT"] == 0
    # The stud M16 of the chart: coarse pitch, ISO 4032 nut, DIN 838 spanner.
    assert j["PITCH"] == 2.0 and j["D_HOLE"] == 17.5 and j["SW"] == 24.0 and j["D_BEARING"] == 22.5
    assert j["PART_STD"] == 4032 and j["TOOL_STD"] == 838 and j["SCREW_IN_LEN"] == 20.0
    assert j["E_CORNERS"] == pytest.approx(27.71, abs=0.005)
    assert j["PART"] == "hexagon nut ISO 4032" and j["TOOL"] == "ring spanner DIN 838"
    # The torque quantities belong together: lead angle from pitch and flank
    # diameter, torque factor from the angles and the friction diameter.
    phi = math.atan(j["PITCH"] / (math.pi * j["D_FLANK"]))
    assert j["LEAD_ANGLE"] == pytest.approx(math.degrees(phi), rel=1e-5)
    assert j["HEAD_FRICTION_ANGLE"] == pytest.approx(math.degrees(math.atan(0.12)), rel=1e-5)
    rho = math.radians(j["THREAD_FRICTION_ANGLE"])
    torque = j["D_FLANK"] / 2 * math.tan(phi + rho) + j["D_FRICTION"] / 2 * 0.12
    assert j["TORQUE_FACTOR"] == pytest.approx(torque, rel=1e-5)
    table = run("thread", "M16", "--kind", "SS", "--mu-head", "0.12", "--mu-thread", "0.12").stdout
    assert "Thread M16 x 2, stud (SS)" in table and "TORQUE_FACTOR" in table and "\u00b0" in table


def test_fine_thread_and_pipe_thread():
    rc, j = run_json("thread", "M20x1.5")
    assert rc == 0 and j["PITCH"] == 1.5 and j["D_EXT_MAX"] < 20.0
    rc, j = run_json("thread", "--pipe", "1/2")
    assert rc == 0
    assert j["D_NOM"] == pytest.approx(20.955, abs=1e-4) and j["PITCH"] == pytest.approx(1.814, abs=1e-4)
    assert j["D_EXT_MIN"] == pytest.approx(20.671, abs=1e-4) and j["D1_INT_MAX"] == pytest.approx(19.172, abs=1e-4)


@pytest.mark.parametrize("args, message, english, status", [
    (["M13"], "E:Gewinde nicht vorgesehen", "E:thread not provided", 100),
    (["M4"], "E:Gewinde < M5 oder > M1000 nicht vorgesehen", "E:thread below M5 or above M1000 not provided", 100),
    (["M12", "--pitch", "0.7"], "E:Steigung nicht vorgesehen", "E:pitch not provided", 101),
    (["M15"], "E:Nicht als Regelgewinde vorgesehen (Steigung eingeben)",
     "E:not provided as a coarse thread (give the pitch)", 101),
    (["M68", "--kind", "SS"], "E:Stiftschraube nicht vorgesehen", "E:stud not provided", 0),
])
def test_thread_the_tables_do_not_hold(args, message, english, status):
    # English by default, the library's German with --lang de; JSON carries both.
    for lang, text in ((None, english), ("en", english), ("de", message)):
        p = run("thread", *args, *(["--lang", lang] if lang else []))
        assert p.returncode == 1 and p.stderr == f"{text} (STATUS {status})\n"
    rc, j = run_json("thread", *args)
    assert rc == 1 and j["MSG_TEXT"] == message and j["MSG_EN"] == english and j["STATUS"] == status


def test_both_tools_take_the_same_languages_with_the_same_default():
    for tool, args in ((os.environ["VAPORCALC_TOOL"], ["state"]), (TOOL, ["thread"]), (TOOL, ["select"])):
        help_text = subprocess.run([tool, *args, "--help"], capture_output=True, text=True).stdout
        assert "--lang TEXT:{de,en}" in help_text
    assert run("thread", "M13", "--lang", "1").returncode == 2
    vaporcalc = subprocess.run([os.environ["VAPORCALC_TOOL"], "state", "--p-gauge", "221", "--x", "1"],
                               capture_output=True, text=True)
    assert vaporcalc.stderr.startswith("02ERROR")  # English, as threadkit's default


def english_table():
    """The English table of the tool's source, as pairs."""
    source = (ROOT / "tools/threadkit/thread_texts.cpp").read_text(encoding="utf-8")
    pairs = re.findall(r'\{"((?:[^"\\]|\\.)*)",\s*"((?:[^"\\]|\\.)*)"\}', source)
    return {codecs.decode(g, "unicode_escape"): codecs.decode(e, "unicode_escape") for g, e in pairs}


def library_texts():
    """Every text constant of the thread lookup and the bolt selection, as the hosts decode them."""
    texts = set()
    for header in ("thread_lookup.hpp", "bolt_selection.hpp"):
        source = (ROOT / "AlleGlobalRoutinen/THREADKIT/src" / header).read_text(encoding="utf-8")
        for literals in re.findall(r'std::string_view k\w+\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+);', source):
            raw = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', literals))
            data = codecs.decode(raw, "unicode_escape").encode("latin-1")
            texts.add("".join({0x81: "\u00fc"}.get(b, chr(b)) for b in data))
    return texts


def test_every_text_of_the_library_has_english():
    table, library = english_table(), library_texts()
    # Not texts of their own: the join of two notes, the row of a size without proposal.
    missing = library - set(table) - {"Eingesetztes Gewinde , ", "FREI"}
    assert not missing and len(library) >= 20
    # The Python binding carries the same table.
    python = subprocess.run([sys.executable, "-c", "import json, threadkit; print(json.dumps(threadkit.ENGLISH))"],
                            capture_output=True, text=True, check=True).stdout
    assert json.loads(python) == table


def test_a_note_of_two_parts_and_an_unknown_text_in_english():
    args = ["select", "--kind", "SS", "--method", "area", "--area", "500", "--bolt-circle", "100", "--in-use", "8"]
    rc, j = run_json(*args)
    notes = {p["diameter"]: (p["note"], p["note_en"]) for p in j["proposals"]}
    assert notes[8] == ("Eingesetztes Gewinde , Nur mit Steckschl\u00fcssel nach DIN 3124",
                         "thread now in use, socket wrench DIN 3124 only")
    assert "thread now in use, socket wrench DIN 3124 only" in run(*args).stdout
    assert "Eingesetztes Gewinde , Nur mit Steckschl\u00fcssel nach DIN 3124" in run(*args, "--lang", "de").stdout


def test_designation_that_is_no_thread_is_a_usage_error():
    p = run("thread", "X16")
    assert p.returncode == 2 and "no metric thread" in p.stderr


def test_bolt_selection_by_required_area():
    args = ["select", "--kind", "SS", "--method", "area", "--area", "5000", "--n-min", "8", "--bolt-circle", "400",
            "--inner", "300", "--check", "neighbour,radial", "--in-use", "20"]
    rc, j = run_json(*args)
    assert rc == 0
    assert j["ROWS"][0] == "FREI"  # 6 mm is never proposed
    sizes = [(p["count"], p["diameter"]) for p in j["proposals"]]
    assert sizes[-1] == (8, 36)  # the search ends at the first size that needs only N_MIN bolts
    assert all(r == "FREI" for r in j["ROWS"][j["proposals"][-1]["row"]:])
    for p in j["proposals"]:
        core = run_json("thread", f"M{p['diameter']}", "--kind", "SS", "--dimensions-only")[1]["D_CORE"]
        assert p["count"] * math.pi / 4 * core ** 2 >= 5000 * 0.99  # enough core cross-section
        assert (360 / p["count"]) % 0.5 == 0  # whole or half degrees between bolts
    m20 = next(p for p in j["proposals"] if p["diameter"] == 20)
    assert m20["note"] == "Eingesetztes Gewinde" and m20["pitch"] == 2.5
    table = run(*args).stdout
    assert "M20 x 2.50   thread now in use" in table and "M36 x 4.00" in table


@pytest.mark.parametrize("args, bits", [
    (["--corners", "27.7", "--tool-a", "35.3", "--tool-b", "38", "--inner", "100"], []),
    (["--corners", "80", "--tool-a", "30", "--tool-b", "40", "--checks", "neighbour,chord"], [1, 6, 16]),
    (["--corners", "27.7", "--tool-b", "38", "--checks", "neighbour"], [1, 11]),
])
def test_bolt_circle_check_decodes_the_failure_bits(args, bits):
    rc, j = run_json("check", "--bolt-circle", "200", "--bolts", "8", *args)
    assert rc == (1 if bits else 0)
    assert [f["bit"] for f in j["failures"]] == bits
    text = run("check", "--bolt-circle", "200", "--bolts", "8", *args).stdout
    assert "chord 76.54 mm" in text
    if 11 in bits:
        assert "bit 11: tool A is 0" in text


def batch(lines):
    p = run("batch", "-", "--json", stdin="\n".join(lines) + "\n")
    return p.returncode, [json.loads(line) for line in p.stdout.splitlines()]


RESULTS = ["D2_INT_MIN", "D2_INT_MAX", "D1_INT_MIN", "D1_INT_MAX", "D_EXT_MAX", "D_EXT_MIN", "D2_EXT_MAX",
           "D2_EXT_MIN", "D3_EXT_MAX", "D3_EXT_MIN", "D_HOLE", "D_BEARING", "D_SHANK", "D_FLANK", "D_FRICTION",
           "D_CORE", "D_STRESS", "LEAD_ANGLE", "THREAD_FRICTION_ANGLE", "HEAD_FRICTION_ANGLE", "TORQUE_FACTOR", "SW",
           "PART_STD", "TOOL_STD", "E_CORNERS", "SPANNER_D", "SOCKET_D", "BOLT2510_C8", "BOLT2510_C9",
           "SCREW_IN_LEN"]
# Histories that leave a different value in every stored result (the binding
# test checks that premise), then lookups of every path.
HISTORY_A = ["M20 --kind DS --metric --mu-head 0.1 --mu-thread 0.15"]
HISTORY_B = ["M30 --kind DS --metric --mu-head 0.2 --mu-thread 0.08",
             "M12 --kind SS --part cap-4762 --mu-head 0.14 --mu-thread 0.11"]


@pytest.mark.parametrize("lookup, computed", [
    ("M20", {"D_FLANK", "D_CORE", "SCREW_IN_LEN"}),
    ("M16 --kind SS", {"D_HOLE", "D_BEARING", "D_FLANK", "D_FRICTION", "D_CORE", "D_STRESS", "LEAD_ANGLE", "SW",
                       "PART_STD", "TOOL_STD", "E_CORNERS", "SPANNER_D", "SOCKET_D", "SCREW_IN_LEN"}),
    ("M16 --kind SS --part stud,cap-4762 --mu-head 0.1 --mu-thread 0.1",
     {"D_HOLE", "D_FLANK", "D_CORE", "D_STRESS", "LEAD_ANGLE", "THREAD_FRICTION_ANGLE", "HEAD_FRICTION_ANGLE",
      "SCREW_IN_LEN"}),
    ("M24 --kind DS --dimensions-only", {"D_HOLE", "D_BEARING", "D_SHANK", "D_FRICTION", "D_CORE", "SW",
                                         "PART_STD", "TOOL_STD", "E_CORNERS", "SPANNER_D", "SOCKET_D",
                                         "BOLT2510_C8", "BOLT2510_C9"}),
    ("--pipe 1/2 --mu-head 0.12 --mu-thread 0.12", {"D_FLANK", "D_CORE", "D_STRESS", "LEAD_ANGLE",
                                                    "THREAD_FRICTION_ANGLE", "HEAD_FRICTION_ANGLE"}),
])
def test_a_sequence_of_lookups_shows_only_what_each_computed(lookup, computed):
    limits = set(RESULTS[:10])
    values = []
    for history in (HISTORY_A, HISTORY_B):
        rc, out = batch(history + [lookup])
        assert rc == 0
        j = out[-1]
        assert {n for n in RESULTS if j[n] is not None} == computed | limits
        values.append(j)
    assert values[0] == values[1] | {"line": values[0]["line"]}  # nothing of the history shows


def test_the_issues_sequence_m16_stud_then_m20():
    rc, (m16, m20) = batch(["M16 --kind SS --mu-head 0.12 --mu-thread 0.12", "M20"])
    assert rc == 0 and m16["SW"] == 24.0 and m16["TORQUE_FACTOR"] == pytest.approx(2.56, abs=1e-4)
    assert [m20[n] for n in ("SW", "D_HOLE", "TORQUE_FACTOR", "PART_STD", "PART")] == [None] * 5
    table = run("batch", "-", stdin="M16 --kind SS --mu-head 0.12 --mu-thread 0.12\nM20\n").stdout
    m20_table = table[table.index("line 2: M20"):]
    assert "SW " not in m20_table and "not computed by this lookup: D_HOLE, D_BEARING" in m20_table


def test_batch_goes_on_after_a_failing_line():
    rc, out = batch(["M13", "M16 --kind XX", "M16"])
    assert rc == 1
    assert out[0]["MSG_TEXT"] == "E:Gewinde nicht vorgesehen" and out[0]["D_CORE"] is None
    assert "--kind" in out[1]["ERROR"] and out[2]["PITCH"] == 2.0


@pytest.mark.parametrize("args, text", [
    (["M16", "--kind", "SS", "--mu-head", "-0.1", "--mu-thread", "0.1"], "--mu-head must be a friction coefficient"),
    (["M16", "--kind", "SS", "--mu-head", "0", "--mu-thread", "0"], "--mu-head must be a friction coefficient"),
    (["M16", "--kind", "SS", "--mu-head", "0.1"], "need both --mu-head and --mu-thread"),
    (["M16", "--mu-head", "0.1", "--mu-thread", "0.1"], "only for the torque data of --kind SS or DS"),
    (["M16", "--kind", "SS", "--dimensions-only", "--mu-head", "0.1", "--mu-thread", "0.1"], "--dimensions-only"),
    (["M16.5"], "M16.5 is no standard diameter"),
    (["M20x1.5", "--kind", "SS"], "has the pitch 2.5 of its table, not 1.5"),
    (["M12x1.5", "--part", "hex-4014"], "has the pitch 1.75 of its table"),
    (["--pipe", "1/2", "--kind", "SS"], "a pipe thread takes no --kind"),
    (["M16", "--hole", "-1"], "--hole must be a diameter greater than 0"),
])
def test_careless_inputs_are_usage_errors(args, text):
    p = run("thread", *args)
    assert p.returncode == 2 and p.stdout == ""
    assert p.stderr.startswith("threadkit thread: ") and text in p.stderr


def test_nonstandard_diameter_when_asked_for():
    rc, j = run_json("thread", "M12.7", "--nonstandard-diameter", "--kind", "SS")
    assert rc == 0 and j["D_HOLE"] == pytest.approx(14.2, abs=1e-5)  # 12.7 + the hole allowance of row 12


def test_torque_data_need_friction():
    rc, j = run_json("thread", "M16", "--kind", "SS")
    assert rc == 0 and j["TORQUE_FACTOR"] is None and j["THREAD_FRICTION_ANGLE"] is None
    assert j["LEAD_ANGLE"] == pytest.approx(2.4429, abs=1e-4)
    assert "give --mu-head and --mu-thread" in run("thread", "M16", "--kind", "SS").stdout


def test_json_floats_are_the_shortest_text_of_the_float():
    p = run("thread", "M16", "--kind", "SS", "--json")
    assert '"SOCKET_D": 35.3,' in p.stdout and '"D_HOLE": 17.5,' in p.stdout


@pytest.mark.parametrize("args, text", [
    (["check", "--bolt-circle", "200", "--bolts", "0", "--corners", "27.7"], "--bolts is the number of bolts: a whole number from 2"),
    (["check", "--bolt-circle", "-200", "--bolts", "8", "--corners", "27.7"], "--bolt-circle must be greater than 0"),
    (["check", "--bolt-circle", "200", "--bolts", "8", "--corners", "27.7", "--tool-a", "-35"], "--tool-a must be 0"),
    (["select", "--kind", "SS", "--method", "area", "--area", "-5000"], "--area must be 0 or more"),
    (["select", "--kind", "SS", "--method", "area", "--n-min", "8"], "--area, greater than 0"),
    (["select", "--kind", "SS", "--method", "bit30", "--f1", "-10"], "--f1 must be 0 or more"),
])
def test_careless_flange_inputs_are_usage_errors(args, text):
    p = run(*args)
    assert p.returncode == 2 and p.stdout == "" and text in p.stderr


def test_a_given_bolt_circle_turns_the_fit_checks_on():
    # 3000 mm2 of core cross-section on a 300 mm bolt circle: without the fit
    # checks the area method proposes 120 x M8, which cannot fit.
    base = ["select", "--kind", "SS", "--method", "area", "--area", "3000", "--bolt-circle", "300"]
    on, off = run_json(*base)[1], run_json(*base, "--check", "none")[1]
    assert on["METHOD_BITS"] & 3 == 3 and off["METHOD_BITS"] & 3 == 0
    assert (off["proposals"][0]["count"], off["proposals"][0]["diameter"]) == (120, 8)
    assert all(p["diameter"] > 8 for p in on["proposals"])
    assert on == run_json(*base, "--check", "neighbour,radial")[1]
    assert "no fit checks" in run(*base, "--check", "none").stdout
    assert run(*base, "--check", "none,radial").returncode == 2
    # Without a bolt circle there is nothing to check.
    assert run_json("select", "--kind", "SS", "--method", "area", "--area", "3000")[1]["METHOD_BITS"] & 3 == 0


def test_the_load_case_methods_need_a_bolt_circle():
    p = run("select", "--kind", "SS", "--method", "bit30", "--f1", "4000", "--k1a", "640", "--z1a", "1.5")
    assert p.returncode == 2 and "need --bolt-circle" in p.stderr
    rc, j = run_json("select", "--kind", "SS", "--method", "bit30", "--f1", "4000", "--k1a", "640", "--z1a", "1.5",
                     "--bolt-circle", "300")
    assert rc == 0 and j["proposals"]


@pytest.mark.parametrize("args, reasons", [
    # Too much area for the circle: small sizes need more than 1000 bolts, the
    # others do not fit beside each other at the count the area needs.
    (["--kind", "SS", "--method", "area", "--area", "100000", "--bolt-circle", "300"],
     {6: "never proposed: the selection passes 6 mm over",
      8: "count limit: no count from the one the area needs up to 1000 bolts",
      36: "144 bolts carry the loads, but neighbour check: the nut and its spanner or socket do not fit",
      68: "no data: E:stud not provided"}),
    (["--kind", "SS", "--method", "area", "--area", "3000", "--bolt-circle", "300", "--inner", "299",
      "--check", "radial"],
     {8: "120 bolts carry the loads, but radial check: the nut and its spanner or socket do not clear"}),
    (["--kind", "DS", "--method", "bit30", "--f1", "4000000", "--k1a", "300", "--bolt-circle", "300"],
     {12: "fit on the circle: the nuts (25.4 mm across corners) are wider than the gap between neighbouring bolts",
      72: "fit on the circle: the nuts (121.2 mm across corners)"}),
])
def test_no_size_qualifies_says_why_for_each_size(args, reasons):
    p = run("select", *args)
    assert p.returncode == 1 and "  no size qualifies:\n" in p.stdout
    rc, j = run_json("select", *args)
    assert rc == 1 and j["proposals"] == []
    got = {q["diameter"]: q["reason"] for q in j["passed_over"]}
    assert sorted(got) == sorted(q["diameter"] for q in j["passed_over"]) and len(got) in (16, 23)
    for size, why in reasons.items():
        assert got[size].startswith(why)
        assert f"    M{size:<3} {got[size]}\n" in p.stdout


def test_sizes_after_the_end_of_the_search_are_not_tried():
    rc, j = run_json("select", "--kind", "SS", "--method", "area", "--area", "5000", "--n-min", "8",
                     "--bolt-circle", "400", "--inner", "300")
    after = [q for q in j["passed_over"] if q["diameter"] > 36]
    assert after and all(q["reason"] == "not tried: M36 needs only --n-min 8 bolts, which ends the search"
                         for q in after)


@pytest.mark.parametrize("command, words", [
    ("select", ["--f1 FLOAT", "bolt force of all bolts together, N", "strength value, N/mm\u00b2", "mm\u00b2",
                "bit30", "bit31", "bit28", "load case 1: r1 from --f1 with --k1a", "load case 3: r3 from --f3",
                "neighbour (nut with spanner or socket", "default with --bolt-circle: neighbour,radial"]),
    ("check", ["--bolts INT", "number of bolts on the circle", "width across corners), mm", "tool A",
               "neighbour  the part next to the part on the neighbouring bolt", "tool-c     diameter C"]),
])
def test_help_gives_units_meaning_and_methods(command, words):
    p = run(command, "--help")
    assert p.returncode == 0
    for w in words:
        assert w in p.stdout, w
    # Every option of the command has a unit or says what it is.
    options = re.findall(r"^  (--[\w-]+)(.*(?:\n {20,}.*)*)", p.stdout, re.M)
    assert len(options) > 8
    for name, text in options:
        if name not in ("--json", "--lang", "--kind", "--method", "--check", "--checks"):
            assert re.search(r"mm|N|factor|count|number", text), name


def test_batch_lines_in_the_language_of_the_batch_or_their_own():
    p = run("batch", "-", "--lang", "de", stdin="M13\nM13 --lang en\n")
    assert p.returncode == 1
    assert p.stdout == ("line 1: M13\n  E:Gewinde nicht vorgesehen (STATUS 100)\n"
                        "line 2: M13 --lang en\n  E:thread not provided (STATUS 100)\n")
    assert "E:thread not provided" in run("batch", "-", stdin="M13\n").stdout
