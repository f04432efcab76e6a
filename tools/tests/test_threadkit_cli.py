"""The threadkit tool run as a subprocess, as a user runs it."""

import json
import math
import os
import subprocess

import pytest

TOOL = os.environ["THREADKIT_TOOL"]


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


@pytest.mark.parametrize("args, message, status", [
    (["M13"], "E:Gewinde nicht vorgesehen", 100),
    (["M12", "--pitch", "0.7"], "E:Steigung nicht vorgesehen", 101),
])
def test_thread_the_tables_do_not_hold(args, message, status):
    p = run("thread", *args)
    assert p.returncode == 1
    assert p.stderr.strip() == f"{message} (STATUS {status})"
    rc, j = run_json("thread", *args)
    assert rc == 1 and j["MSG_TEXT"] == message and j["STATUS"] == status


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
    assert "M20 x 2.50   Eingesetztes Gewinde" in table and "M36 x 4.00" in table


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
    (["check", "--bolt-circle", "200", "--bolts", "0", "--corners", "27.7"], "2 bolts or more"),
    (["check", "--bolt-circle", "-200", "--bolts", "8", "--corners", "27.7"], "--bolt-circle must be greater than 0"),
    (["check", "--bolt-circle", "200", "--bolts", "8", "--corners", "27.7", "--tool-a", "-35"], "--tool-a must be 0"),
    (["select", "--kind", "SS", "--method", "area", "--area", "-5000"], "--area must be 0 or more"),
    (["select", "--kind", "SS", "--method", "area", "--n-min", "8"], "--area, greater than 0"),
    (["select", "--kind", "SS", "--method", "bit30", "--f1", "-10"], "--f1 must be 0 or more"),
])
def test_careless_flange_inputs_are_usage_errors(args, text):
    p = run(*args)
    assert p.returncode == 2 and p.stdout == "" and text in p.stderr
