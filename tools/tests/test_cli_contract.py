"""What both tools promise alike: exit codes, --version, failing output."""

import os
import subprocess

import pytest

TOOLS = {"vaporcalc": os.environ["VAPORCALC_TOOL"], "threadkit": os.environ["THREADKIT_TOOL"]}
# One command of each tool that succeeds and prints a result.
GOOD = {"vaporcalc": ["state", "--p-gauge", "9", "--t", "300"], "threadkit": ["thread", "M16", "--kind", "SS"]}


def run(tool, *args, **kwargs):
    return subprocess.run([TOOLS[tool], *args], capture_output=True, text=True, timeout=60, **kwargs)


@pytest.mark.parametrize("tool", TOOLS)
def test_version_is_the_project_version(tool):
    p = run(tool, "--version")
    assert p.returncode == 0 and p.stdout == f"{tool} {os.environ['ALLE_PROJECT_VERSION']}\n"


@pytest.mark.parametrize("tool, args", [
    ("vaporcalc", []),
    ("vaporcalc", ["state", "--no-such-option"]),
    ("vaporcalc", ["state", "--t", "abc", "--x", "1"]),
    ("vaporcalc", ["kappa", "--t", "300"]),
    ("vaporcalc", ["state", "--lang", "fr", "--t", "100", "--x", "1"]),
    ("threadkit", []),
    ("threadkit", ["thread", "M16", "--kind", "XX"]),
    ("threadkit", ["check", "--bolts", "8"]),
])
def test_usage_errors_exit_with_2(tool, args):
    p = run(tool, *args)
    assert p.returncode == 2, p.stderr
    assert p.stderr and p.stdout == ""


@pytest.mark.parametrize("tool", TOOLS)
def test_help_exits_with_0(tool):
    assert run(tool, "--help").returncode == 0


# Every command that writes its results to standard output, with and without --json (the batches: test_batch_io.py).
EVERY = [
    ("vaporcalc", ["state", "--p-gauge", "9", "--t", "300"], True),
    ("vaporcalc", ["kappa", "--t", "300", "--p", "10", "--x", "1"], True),
    ("vaporcalc", ["cp", "--p", "30", "--t", "26.85"], True),
    ("vaporcalc", ["relief", "--p-abs", "10", "--t", "300", "--q-m", "10000", "--alpha-w", "0.8"], True),
    ("vaporcalc", ["chart", "--svg", "-"], False),
    ("vaporcalc", ["pmc-chart", "--svg", "-"], False),
    ("threadkit", ["thread", "M16", "--kind", "SS"], True),
    ("threadkit", ["select", "--kind", "SS", "--method", "area", "--area", "5000", "--bolt-circle", "400"], True),
    ("threadkit", ["check", "--bolt-circle", "200", "--bolts", "8", "--corners", "30", "--tool-a", "30",
                   "--tool-b", "40"], True),
]


@pytest.mark.parametrize("tool, args", [(t, a + j) for t, a, json in EVERY for j in ([[], ["--json"]] if json else [[]])],
                         ids=lambda v: " ".join(v) if isinstance(v, list) else v)
def test_a_full_disk_is_an_error_with_a_message(tool, args):
    assert run(tool, *args).returncode == 0
    with open("/dev/full", "w") as full:
        p = subprocess.run([TOOLS[tool], *args], stdout=full, stderr=subprocess.PIPE, text=True, timeout=60)
    assert p.returncode == 3
    assert p.stderr == f"{tool}: cannot write standard output: No space left on device\n"


@pytest.mark.parametrize("tool", TOOLS)
def test_a_closed_pipe_is_an_error_with_a_message(tool):
    r, w = os.pipe()
    os.close(r)
    with os.fdopen(w, "w") as closed:
        p = subprocess.run([TOOLS[tool], *GOOD[tool]], stdout=closed, stderr=subprocess.PIPE, text=True, timeout=60)
    assert p.returncode == 3 and p.stderr == f"{tool}: cannot write standard output: Broken pipe\n"
