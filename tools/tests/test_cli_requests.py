"""The table of host requests (host_requests.txt) run through the command-line tools, and each state and thread
lookup once more as a line of the tool's batch: the same outcome, the same message."""

import json
import os
import re
import shlex
import subprocess

import pytest

import host_requests

TOOLS = {"vaporcalc": os.environ["VAPORCALC_TOOL"], "threadkit": os.environ["THREADKIT_TOOL"]}
REQUESTS = [r for r in host_requests.read() if r.cli is not None]
# The state options that are columns of a vaporcalc batch.
COLUMNS = {"--t", "--x", "--p-gauge", "--p-abs", "--v", "--h", "--mode", "--task"}


def run(tool, *args, stdin=None):
    return subprocess.run([TOOLS[tool], *args], input=stdin, capture_output=True, text=True, timeout=60)


def test_the_table_names_both_hosts_and_every_outcome():
    every = host_requests.read()
    assert {r.outcome for r in every} == {"ok", "fails", "refused"}
    assert {r.error for r in every if r.outcome == "refused"} == {"ValueError", "TypeError"}
    assert sum(1 for r in every if r.cli is not None and r.kwargs is not None) > 40


@pytest.mark.parametrize("req", REQUESTS, ids=lambda r: r.name)
def test_the_tool_answers_each_request_as_the_table_says(req):
    p = run(req.tool, req.command, *req.cli, "--json")
    if req.outcome == "refused":
        assert (p.returncode, p.stdout) == (2, ""), p.stderr
        first = p.stderr.splitlines()[0]
        assert first in (f"{req.tool} {req.command}: {req.text}", req.text)
        batch_line(req)
        return
    assert p.returncode == (0 if req.outcome == "ok" else 1), p.stderr
    answer = json.loads(p.stdout)
    if req.command == "state":
        assert answer["RESULT"] == (req.outcome != "ok")
    line = batch_line(req)
    if line is not None:
        assert line == answer


def batch_line(req):
    """The request as the one line of a batch: its JSON object without the line number, or None where the request
    has no batch form (a refused request: checked here against its message)."""
    if req.command == "state":
        options = req.cli[0::2]
        if not set(options) <= COLUMNS or len(req.cli) % 2:
            return None
        data = ",".join(o[2:].replace("-", "_") for o in options) + "\n" + ",".join(req.cli[1::2]) + "\n"
        number = 2
    elif req.command == "thread":
        data, number = shlex.join(req.cli) + "\n", 1
    else:
        return None
    p = run(req.tool, "batch", "-", "--json", stdin=data)
    assert p.returncode == (0 if req.outcome == "ok" else 1) and p.stderr == "", p.stderr
    (line,) = [json.loads(text) for text in p.stdout.splitlines()]
    assert line.pop("line") == number
    if req.outcome == "refused":
        assert list(line) == ["ERROR"] and re.fullmatch(batch_message(req, number), line["ERROR"]), line
        return None
    return line


def batch_message(req, number):
    """The pattern of the message in a batch: a vaporcalc batch names the line (and the column) and writes the
    options as the columns they are (p_abs, not --p-abs)."""
    if req.tool == "vaporcalc":
        text = re.sub(r"--([a-z][a-z-]*)", lambda m: m.group(1).replace("-", "_"), req.text)
        return rf"line {number}(, column \d+ \(\w+\))?: " + re.escape(text)
    return re.escape(req.text)
