"""The vaporcalc tool run as a subprocess, as a user runs it."""

import csv
import io
import json
import math
import os
import pty
import queue
import struct
import subprocess
import sys
import threading
import xml.etree.ElementTree as ET

import pytest

TOOL = os.environ["VAPORCALC_TOOL"]


def run(*args, stdin=None):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True, text=True, timeout=120)


def run_json(*args):
    p = run(*args, "--json")
    return p.returncode, json.loads(p.stdout)


def test_saturated_steam_from_gauge_pressure():
    # IFC-67 saturation temperature at 10 bar: 179.88 degC.
    rc, j = run_json("state", "--p-gauge", "9", "--x", "1")
    assert rc == 0 and j["RESULT"] == 0
    assert j["MODE"] == 2
    assert j["P_ABS"] == 10.0
    assert j["T_SAT"] == pytest.approx(179.88, abs=0.005)
    assert j["T"] == j["T_SAT"]
    table = run("state", "--p-gauge", "9", "--x", "1").stdout
    assert "mode 2: gauge pressure and dryness fraction" in table
    assert "T_SAT" in table and "179.88" in table and "\u00b0C" in table


def test_superheated_state_matches_the_ifc67_check_values():
    # IFC-67 sub-region 2 at 300 degC, 10 bar.
    rc, j = run_json("state", "--p-gauge", "9", "--t", "300")
    assert rc == 0
    assert j["PHASE_TEXT"] == "\u00dcberh. Dampf" and j["PHASE_NO"] == 3
    assert j["REGION_TEXT"] == "Bereich 2" and j["WET_TEXT"] == "NEIN"
    assert j["V"] == pytest.approx(0.2579759103, rel=1e-9)
    assert j["S"] == pytest.approx(7.12514341, rel=1e-8)
    assert j["H"] == pytest.approx(3052.143158, rel=1e-9)
    assert j["RHO"] == pytest.approx(1 / j["V"], rel=1e-15)
    assert j["X"] is None and j["T_SAT"] is None  # neither meaningful nor computed here
    # Relief coefficients of a steam state.
    assert j["KAPPA"] == pytest.approx(1.2950, abs=5e-4)
    assert 0 < j["PSI"] < 0.5 and j["PMC"] == pytest.approx(2.12, abs=1e-6)
    table = run("state", "--p-gauge", "9", "--t", "300").stdout
    for text in ["\u00dcberh. Dampf (superheated steam, PHASE_NO 3)", "Bereich 2", "0.2579759 m\u00b3/kg",
                 "3052.143 kJ/kg", "7.12514 kJ/(kg K)"]:
        assert text in table


def test_wet_state_mixes_both_saturated_phases():
    rc, j = run_json("state", "--t", "100", "--x", "0.25")
    assert rc == 0
    assert j["P_SAT"] == pytest.approx(1.0132526, rel=1e-7) and j["P_ABS"] == j["P_SAT"]
    assert j["REGION_TEXT"] == "Bereich 1,2"
    for q in ("V", "S", "H"):
        liq, vap = j[q + "_LIQ"], j[q + "_VAP"]
        assert liq < j[q] < vap
        assert j[q] == pytest.approx(liq + 0.25 * (vap - liq), rel=1e-12)


@pytest.mark.parametrize("args, lang, text", [
    (["--p-gauge", "221", "--x", "1"], "en", "02ERROR > Max. pressure [ 221.2 bar abs]"),
    (["--p-gauge", "221", "--x", "1"], "de", "01ERROR > Max. Druck [ 221.2 bar abs]"),
    (["--t", "0.5", "--x", "1"], "de", "01ERROR > Temperaturbereich [   1.000 \u00b0C] -> [ 790.000 \u00b0C] !"),
    (["--t", "100", "--x", "1.5"], "en", "02ERROR > Dryness fraction 0 \u2264 x \u2264 1 !"),
])
def test_failing_input_prints_the_message_in_the_language_asked(args, lang, text):
    p = run("state", *args, "--lang", lang)
    assert p.returncode == 1
    assert p.stderr.strip() == text
    assert p.stdout == ""


def test_failing_input_as_json_carries_both_messages():
    rc, j = run_json("state", "--p-gauge", "221", "--x", "1")
    assert rc == 1 and j["RESULT"] == 1
    assert j["MSG_DE"] == "01ERROR > Max. Druck [ 221.2 bar abs]"
    assert j["MSG_EN"] == "02ERROR > Max. pressure [ 221.2 bar abs]"


@pytest.mark.parametrize("args", [["--t", "100"], ["--t", "100", "--v", "1", "--x", "1"], ["--task", "4", "--t", "300"],
                                  ["--p-abs", "10", "--p-gauge", "9", "--t", "300"],
                                  ["--mode", "7", "--t", "1", "--x", "1"]])
def test_input_that_names_no_mode_is_a_usage_error(args):
    p = run("state", *args)
    assert p.returncode == 2
    assert p.stderr.startswith("vaporcalc state: ")


def test_direct_mode_works_at_the_absolute_pressure():
    rc, j = run_json("state", "--task", "4", "--p-abs", "10", "--t", "300")
    assert rc == 0
    assert j["MODE"] == 10004 and j["P_ABS"] == 10.0
    assert j["PHASE_TEXT"] == "\u00dcberh. Dampf" and j["PHASE_NO"] == 3
    # One task only: nothing else is computed.
    assert j["V"] is None and j["KAPPA"] is None and j["T_SAT"] is None


def test_a_direct_task_shows_only_what_it_reads_or_computes():
    # The highest task word (10000 + 2147483647 formed without overflow) serves its lowest bit, task 1.
    rc, j = run_json("state", "--task", "2147483647", "--p-abs", "10", "--t", "300")
    rc1, task1 = run_json("state", "--task", "1", "--t", "300")
    assert rc == rc1 == 0 and j["MODE"] == 10000 + 2147483647
    assert j["P_SAT"] == task1["P_SAT"] == run_json("state", "--t", "300", "--x", "1")[1]["P_SAT"]
    computed = {k for k, v in task1.items() if v is not None}
    assert computed == {"RESULT", "MODE", "T", "P_SAT"}  # no pressure, no dryness fraction 0
    table = run("state", "--task", "2", "--p-abs", "10").stdout
    assert "given: p = 10 bar abs\n" in table and "T_SAT" in table
    assert " T " not in table and " X " not in table  # no temperature 0, no dryness fraction 0


@pytest.mark.parametrize("command", ["state", "relief"])
def test_absolute_pressure_is_the_gauge_pressure_plus_1_bar(command):
    extra = ["--q-m", "1000", "--alpha-w", "0.7"] if command == "relief" else []
    for gauge, absolute in ([["--p-gauge", "9", "--t", "300"], ["--p-abs", "10", "--t", "300"]],
                            [["--p-gauge", "9", "--h", "2500"], ["--p-abs", "10", "--h", "2500"]],
                            [["--p-gauge", "0.5", "--x", "1"], ["--p-abs", "1.5", "--x", "1"]]):
        a, b = run_json(command, *gauge, *extra), run_json(command, *absolute, *extra)
        assert a == b and a[0] == 0
    assert run_json("state", "--p-abs", "11", "--t", "250")[1]["P_GAUGE"] == 10.0
    # The help says how the absolute pressure is passed.
    assert "p_gauge = p_abs - 1 bar" in run(command, "--help").stdout


def test_absolute_pressure_marks_the_chart_state(tmp_path):
    for command in ("chart", "pmc-chart"):
        a = run_json(command, "--svg", str(tmp_path / "a.svg"), "--p-gauge", "9", "--t", "300")
        b = run_json(command, "--svg", str(tmp_path / "b.svg"), "--p-abs", "10", "--t", "300")
        assert a[0] == b[0] == 0 and a[1]["state"] == b[1]["state"] and b[1]["state_marked"]
        assert (tmp_path / "a.svg").read_bytes() == (tmp_path / "b.svg").read_bytes()


@pytest.mark.parametrize("args, gloss", [
    (["--p-gauge", "9", "--h", "2500"], "Sattdampf (wet steam, PHASE_NO 2)"),  # x = 0.863
    (["--p-gauge", "9", "--t", "179.88", "--x", "0.5"], "Sattdampf (wet steam, PHASE_NO 2)"),
    (["--p-gauge", "9", "--t", "179.88", "--x", "1"], "Sattdampf (saturated steam, PHASE_NO 2)"),
    (["--p-gauge", "9", "--t", "179.88", "--x", "0"], "Sattdampf (saturated water, PHASE_NO 2)"),
    (["--p-gauge", "9", "--t", "300"], "\u00dcberh. Dampf (superheated steam, PHASE_NO 3)"),
    (["--p-gauge", "9", "--t", "100"], "Wasser (water, PHASE_NO 4)"),
])
def test_the_phase_gloss_follows_the_dryness_fraction(args, gloss):
    p = run("state", *args)
    assert p.returncode == 0 and f"phase                               {gloss}\n" in p.stdout


# --- Relief sizing ---------------------------------------------------------

def test_relief_area_by_hand():
    # 10 bar abs, 300 degC: the diagram's grid value PMC = 2.12 mm2 bar h/kg, so
    # A0 = 2.12 * 10000 / (0.8 * 10) = 2650 mm2 and d0 = sqrt(4 * 2650 / pi) = 58.087 mm.
    rc, j = run_json("relief", "--p-gauge", "9", "--t", "300", "--q-m", "10000", "--alpha-w", "0.8")
    assert rc == 0 and j["REFUSED"] is None and j["P_BACK"] == 1.0
    assert j["Q_M"] == 10000 and j["ALPHA_W"] == 0.8 and j["PMC"] == pytest.approx(2.12, abs=1e-6)
    assert j["A0_PMC"] == pytest.approx(2650.0, rel=1e-6) and j["D0_PMC"] == pytest.approx(58.0869, rel=1e-5)
    table = run("relief", "--p-gauge", "9", "--t", "300", "--q-m", "10000", "--alpha-w", "0.8").stdout
    for line in ["    back pressure of \u03c8                P_BACK          1.00000 bar\n",
                 "    required flow area A\u2080             A0_PMC          2650.00 mm\u00b2\n",
                 "    flow diameter d\u2080                  D0_PMC           58.087 mm\n"]:
        assert line in table


@pytest.mark.parametrize("state", [["--p-gauge", "9", "--t", "300"], ["--p-gauge", "59", "--t", "480"],
                                   ["--p-abs", "1.5", "--t", "200"], ["--p-gauge", "9", "--x", "1"],
                                   ["--p-gauge", "9", "--h", "2700"]])
def test_relief_area_is_the_nozzle_flow_in_si_units(state):
    # A = q_m / (psi alpha_w sqrt(2 p0 / v0)) with q_m in kg/s, p0 in Pa, A in m2;
    # psi of critical flow (p0 >= 2 bar) from the isentropic exponent alone.
    q_m, alpha_w = 36000.0, 0.65
    rc, j = run_json("relief", *state, "--q-m", str(q_m), "--alpha-w", str(alpha_w))
    assert rc == 0
    p0, v0, kappa = j["P_ABS"] * 1e5, j["V"], j["KAPPA"]
    if j["P_ABS"] >= 2:
        critical = (2 / (kappa + 1)) ** (1 / (kappa - 1)) * math.sqrt(kappa / (kappa + 1))
        assert j["PSI"] == pytest.approx(critical, rel=1e-6)
    area = (q_m / 3600) / (j["PSI"] * alpha_w * math.sqrt(2 * p0 / v0)) * 1e6
    # The library's 0.6211 is 1e6 / (3600 sqrt(2e5)) = 0.621130 rounded.
    assert j["A0_PMC_PSI"] == pytest.approx(area, rel=1e-4)
    assert j["D0_PMC_PSI"] == pytest.approx(math.sqrt(4 * j["A0_PMC_PSI"] / math.pi), rel=1e-12)


@pytest.mark.parametrize("state, why", [
    (["--p-abs", "0.9", "--x", "1"], "no flow: p0 = 0.9 bar abs is not above the back pressure of 1 bar abs"),
    (["--t", "99", "--x", "1"], "no flow: p0 = 0.977"),
    (["--p-abs", "1", "--x", "1"], "no flow: p0 = 1 bar abs is not above the back pressure of 1 bar abs"),
    (["--p-gauge", "9", "--t", "100"], "the library computes no relief coefficients for water (PHASE_NO 4)"),
    (["--t", "150", "--x", "0"], "no steam: x = 0 is saturated water"),
    (["--p-gauge", "9", "--x", "0"], "no steam: x = 0 is saturated water"),
    (["--p-gauge", "499", "--h", "3400"], "the library gives no outflow function for this state"),
])
def test_relief_refuses_a_state_without_flow(state, why):
    p = run("relief", *state, "--q-m", "1000", "--alpha-w", "0.7")
    assert p.returncode == 1 and p.stderr.startswith("vaporcalc relief: " + why)
    assert "A0_" not in p.stdout
    rc, j = run_json("relief", *state, "--q-m", "1000", "--alpha-w", "0.7")
    assert rc == 1 and j["REFUSED"].startswith(why) and j["A0_PMC"] is None and j["A0_PMC_PSI"] is None


def test_relief_beyond_the_diagram_sizes_with_the_coefficient_from_psi():
    rc, j = run_json("relief", "--p-gauge", "499", "--t", "600", "--q-m", "1000", "--alpha-w", "0.7")
    assert rc == 0 and j["A0_PMC"] is None and j["A0_PMC_PSI"] > 0
    assert "the diagram gives no coefficient for this state" in run(
        "relief", "--p-gauge", "499", "--t", "600", "--q-m", "1000", "--alpha-w", "0.7").stdout


@pytest.mark.parametrize("args, why", [
    (["--p-gauge", "9", "--t", "300", "--q-m", "0", "--alpha-w", "0.7"], "--q-m, the mass flow in kg/h"),
    (["--p-gauge", "9", "--t", "300", "--q-m", "100", "--alpha-w", "1.2"], "--alpha-w, the discharge coefficient"),
    (["--p-gauge", "9", "--t", "300", "--q-m", "100", "--alpha-w", "0"], "--alpha-w, the discharge coefficient"),
    (["--t", "300", "--v", "0.2", "--q-m", "100", "--alpha-w", "0.7"], "modes 4 and 5 compute no relief"),
    (["--p-gauge", "9", "--h", "2700", "--mode", "5", "--q-m", "100", "--alpha-w", "0.7"], "modes 4 and 5"),
    (["--task", "4", "--p-abs", "10", "--t", "300", "--q-m", "100", "--alpha-w", "0.7"], "direct mode computes no"),
    (["--p-gauge", "9", "--t", "300", "--q-m", "100"], "--alpha-w is required"),
])
def test_relief_input_errors_are_usage_errors(args, why):
    p = run("relief", *args)
    assert p.returncode == 2 and why in p.stderr and p.stdout == ""


def test_relief_help_gives_the_units_and_the_back_pressure():
    text = run("relief", "--help").stdout
    for words in ["--q-m FLOAT REQUIRED        mass flow to discharge, kg/h", "0 < alpha_w <= 1",
                  "A0 in mm\u00b2", "K in mm\u00b2 bar h/kg", "back pressure of 1.0 bar absolute (P_BACK)"]:
        assert words in text, words


def test_relief_passes_a_library_message_on():
    p = run("relief", "--p-gauge", "221", "--x", "1", "--q-m", "1000", "--alpha-w", "0.7", "--lang", "de")
    assert p.returncode == 1 and p.stderr == "01ERROR > Max. Druck [ 221.2 bar abs]\n"
    rc, j = run_json("relief", "--p-gauge", "221", "--x", "1", "--q-m", "1000", "--alpha-w", "0.7")
    assert rc == 1 and j["RESULT"] == 1 and j["MSG_EN"] == "02ERROR > Max. pressure [ 221.2 bar abs]"
    assert (j["Q_M"], j["ALPHA_W"], j["A0_PMC"], j["A0_PMC_PSI"], j["REFUSED"]) == (1000, 0.7, None, None, None)


def test_batch_reports_failing_lines_and_goes_on():
    data = "t,x,p_gauge\n150,1,\n,1,221\nabc,1,\n,1,9\n"
    p = run("batch", "-", stdin=data)
    assert p.returncode == 1
    rows = list(csv.DictReader(io.StringIO(p.stdout)))
    assert [r["line"] for r in rows] == ["2", "3", "4", "5"]
    assert float(rows[0]["P_SAT"]) == pytest.approx(4.7597, rel=2e-4)  # 150 degC
    assert rows[0]["MESSAGE"] == ""
    assert rows[1]["RESULT"] == "1" and rows[1]["MESSAGE"] == "02ERROR > Max. pressure [ 221.2 bar abs]"
    assert rows[2]["RESULT"] == "" and "not a number" in rows[2]["MESSAGE"]
    assert float(rows[3]["T_SAT"]) == pytest.approx(179.88, abs=0.005)
    assert p.stderr == ""  # no progress bar when standard error is no terminal


def test_batch_carries_columns_of_its_own_through_in_place():
    data = "id;P_ABS [bar];comment;X\nA1;11;first;1\nA2;;\"x; y\";1\n"
    p = run("batch", "-", stdin=data)
    assert p.returncode == 1  # line 3 names no state
    rows = list(csv.reader(io.StringIO(p.stdout), delimiter=";"))
    assert rows[0][:6] == ["line", "id", "P_ABS [bar]", "comment", "X", "RESULT"]  # the header as it came
    assert rows[1][:5] == ["2", "A1", "11", "first", "1"] and rows[2][:5] == ["3", "A2", "", "x; y", "1"]
    # A column the tool does not read is named, so that a misspelt one is seen.
    assert p.stderr == ('vaporcalc batch: not read, carried through: "id", "comment" (columns: t, x, p_gauge, p_abs, '
                        'v, h, mode, task, q_m, alpha_w; --keep NAME,... names the columns to carry and makes any '
                        'other an error)\n')
    rc, lines = 1, [json.loads(line) for line in run("batch", "-", "--json", stdin=data).stdout.splitlines()]
    assert lines[0]["columns"] == {"id": "A1", "comment": "first"} and lines[0]["P_ABS"] == 11.0
    assert lines[1]["columns"] == {"id": "A2", "comment": "x; y"} and "ERROR" in lines[1]
    # --keep names the columns to carry; any other unknown column is an error.
    kept = run("batch", "-", "--keep", "ID,comment", stdin=data)
    assert kept.stdout == p.stdout and kept.stderr == ""
    typo = run("batch", "-", "--keep", "id", stdin="id,tmep,x\nA,100,1\n")
    assert typo.returncode == 2 and typo.stdout == ""
    assert typo.stderr.startswith('vaporcalc batch: line 1, column 2: unknown column "tmep" (columns: t, x,')


@pytest.mark.parametrize("header, ok", [
    ("p_gauge [bar],t [\u00b0C]", True), ("p_abs [bar abs],t [degC]", True), ("P-GAUGE[bar], T [\u00b0C]", True),
    ("p_gauge [barg],t [degC]", True), ("p_abs [bara],t", True),
    ("p_gauge [bar],t [K]", "line 1, column 2: column \"t [K]\": the unit of t is \u00b0C"),
    ("p_gauge [kPa],t", "line 1, column 1: column \"p_gauge [kPa]\": the unit of p_gauge is bar"),
    ("p_gauge,t,mode [-]", "line 1, column 3: column \"mode [-]\": mode takes no unit"),
])
def test_batch_header_units_are_checked(header, ok):
    p = run("batch", "-", stdin=header + ("\n10,300\n" if header.startswith("p_abs") else "\n9,300\n"))
    if ok is True:
        assert p.returncode == 0 and p.stdout.startswith("line," + header.replace(", ", ",") + ",RESULT")
        assert float(next(csv.DictReader(io.StringIO(p.stdout)))["H"]) == pytest.approx(3052.143, abs=1e-3)
    else:
        assert p.returncode == 2 and p.stderr == f"vaporcalc batch: {ok}\n"


@pytest.mark.parametrize("data", ["t,x\r\n100,1\r\n150,1\r\n", "t,x\n100,1\n150,1\n", "t,x\r\n100,1\n150,1\r\n"],
                         ids=["crlf", "lf", "mixed"])
@pytest.mark.parametrize("json_lines", [False, True], ids=["csv", "json"])
def test_batch_line_ends_as_they_came(data, json_lines):
    p = subprocess.run([TOOL, "batch", "-", *(["--json"] if json_lines else [])], input=data.encode(),
                       capture_output=True, timeout=60)
    ends = [line.endswith(b"\r\n") for line in p.stdout.splitlines(keepends=True)]
    assert ends == [line.endswith("\r\n") for line in data.splitlines(keepends=True)][json_lines:]


@pytest.mark.parametrize("data, message", [
    ("t,x,p_gauge\n,1,\n", "line 2: give one pair: t x, p_gauge x, p_gauge t [x], t v, p_gauge h [mode 5] (p_abs "
                             "instead of p_gauge in each), or task N p_abs P (empty on this line: t, p_gauge)"),
    ("t,x\n100,abc\n", 'line 2, column 2 (x): not a number: "abc"'),
    ("x,t,mode\n1,100,2.5\n", "line 2, column 3 (mode): mode is one of 1, 2, 3, 4, 5, 99"),
    ("t,x\n100,1,5\n", "line 2: 3 cells, the header names 2"),
    ("p_abs,p_gauge,t\n10,9,300\n", "line 2: give the pressure once: p_gauge or p_abs"),
])
def test_batch_messages_name_the_line_and_the_column(data, message):
    p = run("batch", "-", stdin=data)
    assert p.returncode == 1 and list(csv.DictReader(io.StringIO(p.stdout)))[0]["MESSAGE"] == message


def test_batch_with_absolute_pressure_as_a_saturated_steam_table():
    # 1 to 100 bar absolute, as steam tables give it.
    data = "P_ABS;X\n" + "".join(f"{p};1\n" for p in (1, 10, 100))
    p = run("batch", "-", stdin=data)
    assert p.returncode == 0, p.stdout
    rows = list(csv.DictReader(io.StringIO(p.stdout), delimiter=";"))
    assert [r["P_ABS"] for r in rows] == ["1", "10", "100"]
    t_sat = [float(r["T_SAT"].replace(",", ".")) for r in rows]
    assert t_sat == pytest.approx([99.63, 179.88, 310.96], abs=0.005)  # steam tables after IFC-67


def test_batch_sizes_relief_valves_with_q_m_and_alpha_w():
    data = "p_abs,t,q_m [kg/h],alpha_w\n10,300,10000,0.8\n0.9,100,1000,0.7\n10,300,0,0.8\n"
    p = run("batch", "-", stdin=data)
    assert p.returncode == 1
    rows = list(csv.DictReader(io.StringIO(p.stdout)))
    direct = run_json("relief", "--p-abs", "10", "--t", "300", "--q-m", "10000", "--alpha-w", "0.8")[1]
    for name in ("P_BACK", "A0_PMC", "D0_PMC", "A0_PMC_PSI", "D0_PMC_PSI"):
        assert float(rows[0][name]) == direct[name]
    assert rows[0]["MESSAGE"] == ""
    assert rows[1]["MESSAGE"] == "line 3: no flow: p0 = 0.9 bar abs is not above the back pressure of 1 bar abs"
    assert rows[1]["A0_PMC"] == "" and rows[1]["RESULT"] == "0"
    assert rows[2]["MESSAGE"] == "line 4: q_m, the mass flow in kg/h, must be greater than 0"
    lines = [json.loads(line) for line in run("batch", "-", "--json", stdin=data).stdout.splitlines()]
    assert {k: lines[0][k] for k in direct} == direct and lines[1]["REFUSED"].startswith("no flow")
    assert run("batch", "-", stdin="p_abs,t,q_m\n10,300,100\n").returncode == 2  # q_m needs alpha_w


SVG = "{http://www.w3.org/2000/svg}"


def chart(tmp_path, command, *state, rc=0):
    svg = tmp_path / f"{command}.svg"
    p = run(command, "--svg", str(svg), *state)
    assert p.returncode == rc, p.stderr
    root = ET.parse(svg).getroot()
    assert root.tag == SVG + "svg"
    # Rendered as a reader sees it (kept beside the SVG for a look).
    png = tmp_path / f"{command}.png"
    subprocess.run(["rsvg-convert", "-o", str(png), str(svg)], check=True, timeout=60)
    assert png.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    return root, [t.text for t in root.iter(SVG + "text")], p


def markers(root):
    return [c for c in root.iter(SVG + "circle") if c.get("r") == "6"]


def labels(root):
    """The curve labels: texts with a white halo, as (x, y, text)."""
    return [(float(t.get("x")), float(t.get("y")), t.text) for t in root.iter(SVG + "text")
            if t.get("stroke") == "white"]


def test_mollier_chart_shows_the_working_region_of_a_steam_chart(tmp_path):
    root, texts, _ = chart(tmp_path, "chart", "--p-gauge", "9", "--t", "300")
    assert "p = 10 bar abs, T = 300.00 \u00b0C" in texts and len(markers(root)) == 1
    # Frame s 4.2 ... 9.5, h 2000 ... 4000: the axis numbers.
    assert {"4.5", "9.5", "2000", "4000"} <= set(texts) and "0" not in texts and "10" not in texts
    assert "critical point 374.15 \u00b0C, 221.2 bar" in texts
    assert [f"x = {x}" for x in ("0.6", "0.65", "0.7", "0.75", "0.8", "0.85", "0.9", "0.95")] == \
        [t for t in texts if t.startswith("x = 0")]
    assert {"0.02 bar", "10 bar", "500 bar", "100 \u00b0C", "300 \u00b0C", "750 \u00b0C"} <= set(texts)
    grid = [line for line in root.iter(SVG + "line") if line.get("stroke") == "#efefef"]
    assert len(grid) > 60  # minor grid: every 0.1 kJ/(kg K) and 50 kJ/kg
    placed = labels(root)
    assert len(placed) >= 35
    for i, (x1, y1, a) in enumerate(placed):
        for x2, y2, b in placed[i + 1:]:
            assert abs(x1 - x2) > 12 or abs(y1 - y2) > 8, f"{a!r} and {b!r} on top of each other"


def test_mollier_chart_full_range_reaches_the_liquid(tmp_path):
    root, texts, _ = chart(tmp_path, "chart", "--full-range", "--p-gauge", "9", "--t", "100")
    assert {"0", "10", "4000"} <= set(texts) and "x = 0" in texts and len(markers(root)) == 1


@pytest.mark.parametrize("command, state, why", [
    ("chart", ["--p-gauge", "9", "--t", "100"], "lies outside the chart (s 4.2 \u2026 9.5, h 2000 \u2026 4000)"),
    ("chart", ["--task", "2", "--p-abs", "10"], "no entropy and enthalpy"),
    ("pmc-chart", ["--p-gauge", "9", "--t", "100"], "no pressure-medium coefficient"),
    ("pmc-chart", ["--p-gauge", "499", "--t", "600"], "no pressure-medium coefficient"),
])
def test_a_state_the_chart_cannot_mark_is_an_error(tmp_path, command, state, why):
    root, _, p = chart(tmp_path, command, *state, rc=1)
    assert markers(root) == []  # the chart itself is written
    assert p.stderr.startswith(f"vaporcalc {command}: state not marked: ") and why in p.stderr


def test_pressure_medium_chart_has_units_and_curves_apart(tmp_path):
    root, texts, _ = chart(tmp_path, "pmc-chart", "--p-gauge", "9", "--t", "300")
    assert "pressure-medium coefficient [mm\u00b2 bar h/kg]" in texts and "absolute pressure p [bar]" in texts
    assert "saturated steam" in texts and all(f"{t} \u00b0C" in texts for t in range(200, 651, 50))
    rc, j = run_json("state", "--p-gauge", "9", "--t", "300")
    caption = f"p = 10 bar abs, T = 300.00 \u00b0C: {j['PMC']:.3f} (from \u03c8: {j['PMC_PSI']:.3f})"
    assert caption in texts
    # Diagram value at a grid point of the digitised diagram: 10 bar, 300 degC.
    assert j["PMC"] == pytest.approx(2.12, abs=1e-6)
    colours = sorted({line.get("stroke") for line in root.iter(SVG + "polyline")})
    assert len(colours) == 11
    rgb = [tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)) for c in colours]
    closest = min(sum((a - b) ** 2 for a, b in zip(p, q)) ** 0.5 for i, p in enumerate(rgb) for q in rgb[i + 1:])
    assert closest > 50  # of 441 between black and white


@pytest.mark.parametrize("command", ["chart", "pmc-chart"])
def test_svg_dash_writes_to_standard_output(tmp_path, command):
    p = subprocess.run([TOOL, command, "--svg", "-"], capture_output=True, text=True, timeout=60, cwd=tmp_path)
    assert p.returncode == 0 and ET.fromstring(p.stdout).tag == SVG + "svg"
    assert list(tmp_path.iterdir()) == []
    assert run(command, "--svg", "-", "--json").returncode == 2


def test_heat_capacity_after_if97():
    # IAPWS-IF97 verification value, region 1: 3 MPa, 300 K.
    rc, j = run_json("cp", "--p", "30", "--t", "26.85")
    assert rc == 0 and j["CP"] == pytest.approx(4.17301218, rel=1e-8)
    assert "4.173012 kJ/(kg K)" in run("cp", "--p", "30", "--t", "26.85").stdout
    p = run("cp", "--p", "1001", "--t", "100")
    assert p.returncode == 1 and "outside the range" in p.stderr


@pytest.mark.parametrize("args, absent, present", [
    # Beyond the diagram (above 400 bar): mode 3 keeps the coefficient from psi,
    # mode 99 returns no relief coefficient at all.
    (["--p-gauge", "499", "--t", "600"], ["PMC"], ["PSI", "PMC_PSI", "KAPPA"]),
    (["--p-gauge", "499", "--h", "3400"], ["PMC", "PSI", "PMC_PSI"], ["KAPPA"]),
])
def test_a_relief_coefficient_of_0_is_no_value(args, absent, present):
    rc, j = run_json("state", *args)
    assert rc == 0
    assert [j[n] for n in absent] == [None] * len(absent) and None not in [j[n] for n in present]
    table = run("state", *args).stdout
    assert "(diagram)" not in table and all(f" {n} " not in table for n in absent)


def test_json_float_fields_are_the_shortest_text_of_the_float():
    p = run("state", "--p-gauge", "9", "--t", "300", "--json")
    assert '"PMC": 2.12,' in p.stdout  # the float 2.12, not 2.119999885559082
    j = json.loads(p.stdout)
    # The text reads back to the float the library wrote.
    assert struct.unpack("f", struct.pack("f", j["PSI"]))[0] == pytest.approx(j["PSI"], rel=1e-7)
    assert len(repr(j["PSI"])) <= 10 and len(repr(j["V"])) > 12  # floats short, doubles in full


PLAIN = "t,x,p_gauge\n150,1,\n,0.5,9\n300,,9\n"


@pytest.mark.parametrize("data", [
    "\ufefft,x,p_gauge\n150,1,\n,0.5,9\n300,,9\n",              # UTF-8 byte order mark
    "t,x,p_gauge\r\n150,1,\r\n,0.5,9\r\n300,,9\r\n",              # CR LF line ends
    '"t","x","p_gauge"\n"150","1",""\n,"0.5","9"\n"300",,9\n',  # quoted cells
    "T, X ,P-GAUGE\n+150,+1,\n,.5,+9\n300.0,,9\n",                # case, blanks, "-", leading "+"
    "t;x;p_gauge\n150;1;\n;0,5;9\n300;;9\n",                      # semicolons with decimal commas
    'x;p_gauge;t\n1;;150\n"0,5";9;\n;9;300\n',                    # another column order
], ids=["bom", "crlf", "quoted", "plus", "semicolon", "order"])
def test_batch_reads_csv_as_spreadsheets_write_it(data):
    def results(text, sep):
        rows = list(csv.DictReader(io.StringIO(text.lstrip("\ufeff")), delimiter=sep))
        return [{k: r[k].replace(",", ".") for k in ("RESULT", "MODE", "T", "P_ABS", "H", "KAPPA", "PMC")}
                for r in rows]
    expected = run("batch", "-", stdin=PLAIN)
    p = run("batch", "-", stdin=data)
    assert p.returncode == expected.returncode == 0, p.stderr
    sep = ";" if "t;" in data or "x;" in data else ","
    assert results(p.stdout, sep) == results(expected.stdout, ",")
    assert p.stdout.startswith("\ufeff") == data.startswith("\ufeff")  # the mark is written back


def test_batch_with_semicolons_writes_decimal_commas_back():
    p = run("batch", "-", stdin="p_gauge;t\n9;300,5\n")
    header, row = p.stdout.splitlines()
    assert header.startswith("line;p_gauge;t;RESULT;")
    cells = dict(zip(header.split(";"), row.split(";")))
    assert cells["t"] == "300,5" and cells["P_ABS"] == "10" and cells["PHASE_TEXT"] == "\u00dcberh. Dampf"
    for name in ("T", "V", "S", "H", "RHO", "KAPPA", "PMC_PSI", "PMC", "PSI"):
        assert "," in cells[name] and "." not in cells[name]


@pytest.mark.parametrize("header, text", [
    ("t,x,t", 'column "t" appears twice'),
    ("t;X;x", 'column "x" appears twice'),
    ("t,line", '"line" is the first column the tool writes'),
    ("", "no header line"),
])
def test_batch_refuses_an_unusable_header(header, text):
    p = run("batch", "-", stdin=header + "\n100,1\n" if header else "")
    assert p.returncode == 2 and text in p.stderr and p.stdout == ""


def varied_states(n):
    modes = ["{t},{x},,,,", ",{x},{p},,,", "{t},,{p},,,", "{t},,,{v},,", ",,{p},,{h},", ",,{p},,{h},5", "abc,1,,,,"]
    lines = ["t,x,p_gauge,v,h,mode"]
    for i in range(n):
        lines.append(modes[i % len(modes)].format(t=1 + (i * 37) % 800, x=((i * 13) % 120 - 10) / 100,
                                                  p=(i * 29) % 820 - 1, v=0.001 + (i % 50) / 10,
                                                  h=100 + (i * 53) % 3700))
    return "\n".join(lines) + "\n"


@pytest.mark.parametrize("json_lines", [False, True], ids=["csv", "json"])
def test_batch_on_several_threads_writes_the_same_bytes_as_on_one(json_lines):
    data = varied_states(3000)
    fmt = ["--json"] if json_lines else []
    one = run("batch", "-", "--jobs", "1", *fmt, stdin=data)
    assert one.returncode == 1 and len(one.stdout.splitlines()) == 3000 + (0 if json_lines else 1)
    for jobs in ("3", "8"):
        many = run("batch", "-", "--jobs", jobs, *fmt, stdin=data)
        assert many.returncode == one.returncode and many.stdout == one.stdout


def test_batch_json_lines_one_object_per_state():
    p = run("batch", "-", "--json", stdin="t,x\n100,1\nabc,1\n")
    first, second = [json.loads(line) for line in p.stdout.splitlines()]
    assert first["line"] == 2 and first["T_SAT"] is None and first["P_SAT"] == pytest.approx(1.0132526, rel=1e-7)
    assert first["PHASE_NO"] is None  # mode 1 hands in a phase, it determines none
    assert second == {"line": 3, "ERROR": 'line 3, column 1 (t): not a number: "abc"'}


@pytest.mark.parametrize("jobs", ["1", "4"])
def test_batch_streams_results_before_the_input_ends(jobs):
    p = subprocess.Popen([TOOL, "batch", "-", "--jobs", jobs], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         text=True)
    lines = queue.Queue()
    threading.Thread(target=lambda: [lines.put(line) for line in p.stdout], daemon=True).start()
    try:
        p.stdin.write("p_gauge,t\n9,300\n")
        p.stdin.flush()
        assert lines.get(timeout=30).startswith("line,")
        assert lines.get(timeout=30).startswith("2,9,300,0,3,")  # while the input is still open
        p.stdin.write("9,400\n")
        p.stdin.close()
        assert lines.get(timeout=30).startswith("3,9,400,0,3,")
        assert p.wait(timeout=60) == 0
    finally:
        p.kill()


def test_batch_memory_does_not_grow_with_the_input(tmp_path):
    measure = ("import resource, subprocess, sys\n"
               "subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=False)\n"
               "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n")
    # Under AddressSanitizer freed memory would be held back and count.
    env = dict(os.environ, ASAN_OPTIONS="quarantine_size_mb=0")
    peak_kb = {}
    for lines in (2000, 40000):
        data = tmp_path / f"{lines}.csv"
        data.write_text("p_gauge,t\n" + "9,300\n5,250\n" * (lines // 2))
        peak_kb[lines] = int(subprocess.run([sys.executable, "-c", measure, TOOL, "batch", str(data), "--json",
                                             "--jobs", "4"], capture_output=True, text=True, timeout=300,
                                            env=env).stdout)
    # 38 000 more states as one JSON document would need about 40 MB more.
    assert peak_kb[40000] < peak_kb[2000] + 8000


def test_batch_output_error_stops_with_a_message():
    with open("/dev/full", "w") as full:
        p = subprocess.run([TOOL, "batch", "-"], input=varied_states(200), stdout=full, stderr=subprocess.PIPE,
                           text=True, timeout=60)
    assert p.returncode == 3 and "cannot write standard output: No space left on device" in p.stderr


def run_with_terminal(args, stdin, stdout_terminal):
    """The tool with standard error (and standard output, if asked) on a pseudo terminal."""
    master, slave = pty.openpty()
    p = subprocess.Popen([TOOL, *args], stdin=subprocess.PIPE, stdout=slave if stdout_terminal else subprocess.PIPE,
                         stderr=slave, text=True)
    os.close(slave)
    out = "" if stdout_terminal else p.communicate(stdin, timeout=120)[0]
    if stdout_terminal:
        p.stdin.write(stdin)
        p.stdin.close()
    seen = b""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
    p.wait(timeout=120)
    os.close(master)
    return out, seen.decode()


def test_batch_progress_bar_goes_to_a_terminal_on_standard_error_only(tmp_path):
    data = tmp_path / "states.csv"
    data.write_text(varied_states(700))
    out, terminal = run_with_terminal(["batch", str(data)], "", stdout_terminal=False)
    assert out.startswith("line,") and "\r" not in out
    assert "100% 700 lines" in terminal and "lines/s" in terminal
    # With the results on the terminal too, a bar would draw over them.
    _, terminal = run_with_terminal(["batch", str(data)], "", stdout_terminal=True)
    assert "lines/s" not in terminal and "line,t,x" in terminal


def test_heat_capacity_outside_the_range_is_null():
    rc, j = run_json("cp", "--p", "1001", "--t", "100")
    assert rc == 1 and j["CP"] is None
