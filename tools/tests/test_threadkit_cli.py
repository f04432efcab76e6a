"""The threadkit tool run as a subprocess, as a user runs it."""

import json
import math
import os
import subprocess

import pytest

TOOL = os.environ["THREADKIT_TOOL"]


def run(*args):
    return subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=60)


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
