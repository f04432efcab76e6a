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


@pytest.mark.parametrize("tool", TOOLS)
@pytest.mark.parametrize("json", [False, True], ids=["table", "json"])
def test_a_full_disk_is_an_error_with_a_message(tool, json):
    with open("/dev/full", "w") as full:
        p = subprocess.run([TOOLS[tool], *GOOD[tool], *(["--json"] if json else [])], stdout=full,
                           stderr=subprocess.PIPE, text=True, timeout=60)
    assert p.returncode == 3
    assert p.stderr == f"{tool}: cannot write standard output: No space left on device\n"


@pytest.mark.parametrize("tool", TOOLS)
def test_a_closed_pipe_is_an_error_with_a_message(tool):
    r, w = os.pipe()
    os.close(r)
    with os.fdopen(w, "w") as closed:
        p = subprocess.run([TOOLS[tool], *GOOD[tool]], stdout=closed, stderr=subprocess.PIPE, text=True, timeout=60)
    assert p.returncode == 3 and p.stderr == f"{tool}: cannot write standard output: Broken pipe\n"
