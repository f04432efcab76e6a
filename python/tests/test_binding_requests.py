"""The table of host requests (tools/tests/host_requests.txt) run through the Python binding: a request the tool
refuses raises ValueError or TypeError with the tool's text, one it computes gives the tool's results."""

import json
import os
import pathlib
import struct
import subprocess
import sys

import pytest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "tests"))
import host_requests  # noqa: E402

import threadkit  # noqa: E402
import vaporcalc  # noqa: E402

MODULES = {"vaporcalc": vaporcalc, "threadkit": threadkit}
ERRORS = {"vaporcalc": vaporcalc.VaporcalcError, "threadkit": threadkit.ThreadkitError}
TOOLS = {"vaporcalc": os.environ.get("VAPORCALC_TOOL"), "threadkit": os.environ.get("THREADKIT_TOOL")}
REQUESTS = [r for r in host_requests.read() if r.kwargs is not None]
# Float fields of the records: the tool writes the shortest text of the float.
SINGLE = {"psi", "pmc", "pmc_psi"} | {name.lower() for name in threadkit.RESULTS} | {"d_nom", "pitch"}


def same(name, python, tool):
    if python is None or tool is None or isinstance(python, str) or isinstance(tool, str):
        return (python or None) == (tool or None)  # a blank text is null in JSON, None here
    if name in SINGLE:
        return struct.pack("f", python) == struct.pack("f", tool)
    return python == tool


@pytest.mark.parametrize("req", REQUESTS, ids=lambda r: r.name)
def test_the_binding_answers_each_request_as_the_tool(req):
    call = getattr(MODULES[req.tool], req.function)
    if req.outcome == "refused":
        with pytest.raises(Exception) as e:
            call(**req.kwargs)
        assert (type(e.value).__name__, str(e.value)) == (req.error, req.text)
        return
    if req.outcome == "fails" and req.command not in ("select", "check", "relief"):
        with pytest.raises(ERRORS[req.tool]):
            call(**req.kwargs)
        return
    if req.outcome == "fails" and req.command == "relief":
        # A library message, or a state the tool does not size: the reason is the tool's REFUSED.
        with pytest.raises((vaporcalc.VaporcalcError, vaporcalc.ReliefRefused)) as e:
            call(**req.kwargs)
        p = subprocess.run([TOOLS[req.tool], req.command, *req.cli, "--json"], capture_output=True, text=True,
                           timeout=60)
        tool = json.loads(p.stdout)
        if isinstance(e.value, vaporcalc.ReliefRefused):
            assert (p.returncode, e.value.reason) == (1, tool["REFUSED"])
        else:
            assert (p.returncode, e.value.message_en) == (1, tool["MSG_EN"])
        return
    answer = call(**req.kwargs)
    if req.command == "check":
        assert answer.fits == (req.outcome == "ok")
    if req.cli is None:
        return
    p = subprocess.run([TOOLS[req.tool], req.command, *req.cli, "--json"], capture_output=True, text=True, timeout=60)
    assert p.returncode == (0 if req.outcome == "ok" else 1), p.stderr
    tool = json.loads(p.stdout)
    if req.command == "select":
        assert [vars(proposal) for proposal in answer.proposals] == tool["proposals"]
    elif req.command == "check":
        assert answer.result_bits == tool["RESULT_BITS"]
    elif req.command == "relief":
        sizing = {"q_m": "Q_M", "alpha_w": "ALPHA_W", "p_back": "P_BACK", "area_pmc": "A0_PMC",
                  "diameter_pmc": "D0_PMC", "area_pmc_psi": "A0_PMC_PSI", "diameter_pmc_psi": "D0_PMC_PSI"}
        differ = {name: (getattr(answer, name), tool[field]) for name, field in sizing.items()
                  if not same(name, getattr(answer, name), tool[field])}
        differ.update({name: (value, tool[name.upper()]) for name, value in vars(answer.state).items()
                       if not same(name, value, tool[name.upper()])})
        assert differ == {} and tool["REFUSED"] is None
    else:
        differ = {name: (value, tool[name.upper()]) for name, value in vars(answer).items()
                  if not same(name, value, tool[name.upper()])}
        assert differ == {}
