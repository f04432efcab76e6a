"""Both batch commands as a user who scripts them drives them: input that cannot be read, outputs that fail,
interrupts, output files, an output that is the input."""

import json
import os
import random
import resource
import signal
import stat
import subprocess
import sys
import time

import pytest

TOOLS = {"vaporcalc": os.environ["VAPORCALC_TOOL"], "threadkit": os.environ["THREADKIT_TOOL"]}
# A few lines of input for each tool's batch.
SMALL = {"vaporcalc": b"t,x\n300,1\n100,1\n200,1\n", "threadkit": b"M16 --kind SS\nM20\nM24 --kind DS\n"}
MAX_LINE = 1 << 20


def batch(tool, *args, stdin=None, **kwargs):
    return subprocess.run([TOOLS[tool], "batch", *args], input=stdin, capture_output=True, timeout=120, **kwargs)


def json_lines(out):
    return [json.loads(line) for line in out.decode().splitlines()]


def default_interrupts():
    """A child that takes SIGINT, whatever the test runner was started with."""
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    signal.signal(signal.SIGTERM, signal.SIG_DFL)


@pytest.mark.parametrize("jobs", ["1", "3"])
def test_vaporcalc_lines_that_cannot_be_read_are_error_lines_in_place(jobs):
    data = (b't,x\n300,1\n\xff,1\n"100,1\n200,1\n' + b"9" * (MAX_LINE + 1) + b"\n250,1\n"
            + b"1" * (MAX_LINE - 2) + b",1\n")
    p = batch("vaporcalc", "-", "--json", "--jobs", jobs, stdin=data)
    assert p.returncode == 1 and p.stderr == b""
    lines = json_lines(p.stdout)
    assert [j["line"] for j in lines] == [2, 3, 4, 5, 6, 7, 8]
    assert [j.get("T") for j in lines if "ERROR" not in j] == [300, 200, 250]
    errors = {j["line"]: j["ERROR"] for j in lines if "ERROR" in j}
    assert errors[3] == 'line 3, column 1 (t): not a number: "\\xFF"'  # the byte escaped: JSON holds UTF-8 only
    # The quote opened in line 4 never closes: the lines after it are states of their own.
    assert errors[4].startswith("unclosed quote opened in line 4 (")
    assert errors[6] == f"line longer than {MAX_LINE} bytes, not read"
    # A line of exactly the limit is read; its cell is quoted in part only.
    assert errors[8] == 'line 8, column 1 (t): not a number: "' + "1" * 60 + '..."'
    # As CSV the byte is shown as it is, and the same lines fail.
    p = batch("vaporcalc", "-", "--jobs", jobs, stdin=data)
    rows = p.stdout.split(b"\n")
    assert p.returncode == 1 and rows[2].startswith(b"3,\xff,1,") and len(rows) == 9


def test_threadkit_lines_that_cannot_be_read_are_error_lines_in_place():
    data = b'--pipe "1 1/4\nM16 --help\nM16\xff\n' + b"M" * (MAX_LINE + 1) + b"\nM20\n"
    p = batch("threadkit", "-", "--json", stdin=data)
    assert p.returncode == 1
    lines = json_lines(p.stdout)
    assert [j["line"] for j in lines] == [1, 2, 3, 4, 5] and lines[4]["D_NOM"] == 20
    assert [j["ERROR"] for j in lines[:4]] == [
        'unclosed quote opened at column 8: "1 1/4',
        "--help shows no lookup: a line holds the arguments of one threadkit thread",
        '"M16\\xFF" is no metric thread such as M16 or M20x1.5',
        f"line longer than {MAX_LINE} bytes, not read"]
    assert batch("threadkit", "-", stdin=b'--pipe "1 1/4"\n').stdout.startswith(b'line 1: --pipe "1 1/4"\nPipe thread')


@pytest.mark.parametrize("tool", TOOLS)
def test_a_long_line_is_read_in_bounded_memory(tool, tmp_path):
    measure = ("import resource, subprocess, sys\n"
               "subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=False)\n"
               "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n")
    env = dict(os.environ, ASAN_OPTIONS="quarantine_size_mb=0")
    peak_kb = {}
    for size in (0, 50 << 20):
        data = tmp_path / f"{size}.txt"
        data.write_bytes(SMALL[tool] + b"7" * size + b"\n" + SMALL[tool].splitlines(True)[-1])
        peak_kb[size] = int(subprocess.run([sys.executable, "-c", measure, TOOLS[tool], "batch", str(data), "--json"],
                                           capture_output=True, text=True, timeout=120, env=env).stdout)
    # Held whole, the 50 MB line alone would take 50 MB.
    assert peak_kb[50 << 20] < peak_kb[0] + 8000


@pytest.mark.parametrize("tool", TOOLS)
@pytest.mark.parametrize("json_lines_out", [False, True], ids=["table", "json"])
def test_write_errors_end_the_batch_with_3(tool, json_lines_out, tmp_path):
    data = tmp_path / "many"
    data.write_bytes(SMALL[tool] + SMALL[tool].split(b"\n", 1)[1] * 3000)
    fmt = ["--json"] if json_lines_out else []
    with open("/dev/full", "wb") as full:
        p = subprocess.run([TOOLS[tool], "batch", str(data), *fmt], stdout=full, stderr=subprocess.PIPE, timeout=60)
    assert p.returncode == 3 and p.stderr == f"{tool}: cannot write standard output: No space left on device\n".encode()
    # A reader that stops after the first line (| head -1).
    p = subprocess.Popen([TOOLS[tool], "batch", str(data), *fmt], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    p.stdout.readline()
    p.stdout.close()
    assert p.wait(timeout=60) == 3
    assert p.stderr.read() == f"{tool}: cannot write standard output: Broken pipe\n".encode()


@pytest.mark.parametrize("tool", TOOLS)
def test_a_directory_or_missing_input_is_a_usage_error(tool, tmp_path):
    for path, why in ((tmp_path, "Is a directory"), (tmp_path / "missing", "No such file or directory")):
        p = batch(tool, str(path))
        assert (p.returncode, p.stdout) == (2, b"")
        assert p.stderr.decode() == f"{tool} batch: cannot read {path}: {why}\n"
    directory = os.open(tmp_path, os.O_RDONLY)
    p = subprocess.run([TOOLS[tool], "batch", "-"], stdin=directory, capture_output=True, timeout=60)
    os.close(directory)
    assert p.returncode == 2 and p.stderr == f"{tool} batch: cannot read standard input: Is a directory\n".encode()


@pytest.mark.parametrize("tool", TOOLS)
def test_the_output_is_never_the_input(tool, tmp_path):
    data = tmp_path / "in.txt"
    data.write_bytes(SMALL[tool])
    with open(data, "ab") as append:  # batch in.txt >> in.txt
        p = subprocess.run([TOOLS[tool], "batch", str(data)], stdout=append, stderr=subprocess.PIPE, timeout=60)
    assert p.returncode == 2 and p.stderr == (f"{tool} batch: standard output is the input file: the results would be "
                                              "read back as input\n").encode()
    with open(data, "ab") as append:  # batch - < in.txt >> in.txt
        p = subprocess.run([TOOLS[tool], "batch", "-"], stdin=open(data, "rb"), stdout=append, stderr=subprocess.PIPE,
                           timeout=60)
    assert p.returncode == 2
    link = tmp_path / "link.txt"
    link.symlink_to(data)
    p = batch(tool, str(data), "--output", str(link))
    assert p.returncode == 2 and p.stderr == f"{tool} batch: --output {link} is the input file\n".encode()
    assert data.read_bytes() == SMALL[tool]


@pytest.mark.parametrize("tool", TOOLS)
def test_output_file_is_replaced_only_by_a_run_to_the_end(tool, tmp_path):
    data, out = tmp_path / "in.txt", tmp_path / "out.txt"
    data.write_bytes(SMALL[tool])
    out.write_bytes(b"before\n")
    out.chmod(0o640)
    expected = batch(tool, str(data)).stdout
    p = batch(tool, str(data), "--output", str(out))
    assert (p.returncode, p.stdout, p.stderr) == (0, b"", b"") and out.read_bytes() == expected
    assert stat.S_IMODE(out.stat().st_mode) == 0o640
    assert sorted(f.name for f in tmp_path.iterdir()) == ["in.txt", "out.txt"]
    # A new file gets the permissions of a new file.
    fresh = tmp_path / "fresh.txt"
    assert batch(tool, str(data), "--output", str(fresh)).returncode == 0
    umask = os.umask(0)
    os.umask(umask)
    assert stat.S_IMODE(fresh.stat().st_mode) == 0o666 & ~umask and fresh.read_bytes() == expected
    # Failed lines are results: the file is replaced.
    data.write_bytes(SMALL[tool] + (b"abc,1\n" if tool == "vaporcalc" else b"M16.5\n"))
    assert batch(tool, str(data), "--output", str(out)).returncode == 1 and out.read_bytes() != expected
    # A run that cannot read its input leaves the file as it was, and no file beside it.
    before = out.read_bytes()
    directory = os.open(tmp_path, os.O_RDONLY)
    p = subprocess.run([TOOLS[tool], "batch", "-", "--output", str(out)], stdin=directory, capture_output=True,
                       timeout=60)
    os.close(directory)
    assert p.returncode == 2 and out.read_bytes() == before
    if tool == "vaporcalc":
        assert batch(tool, "-", "--output", str(out), stdin=b"t,t\n1,1\n").returncode == 2  # a column twice
        assert out.read_bytes() == before
    assert sorted(f.name for f in tmp_path.iterdir()) == ["fresh.txt", "in.txt", "out.txt"]
    # Nothing but a regular file is replaced.
    p = batch(tool, str(data), "--output", "/dev/null")
    assert p.returncode == 2 and p.stderr == f"{tool} batch: --output /dev/null: not a regular file\n".encode()
    # A file that cannot be made: the results cannot be written.
    missing = tmp_path / "missing" / "out.txt"
    p = batch(tool, str(data), "--output", str(missing))
    assert (p.returncode, p.stderr) == (3, f"{tool} batch: cannot write {missing}: No such file or directory\n".encode())


@pytest.mark.parametrize("tool", TOOLS)
@pytest.mark.parametrize("sig", [signal.SIGINT, signal.SIGTERM], ids=["SIGINT", "SIGTERM"])
def test_an_interrupt_while_waiting_for_input_writes_what_is_done(tool, sig, tmp_path):
    out = tmp_path / "out.txt"
    out.write_bytes(b"before\n")
    for target in (None, out):
        p = subprocess.Popen([TOOLS[tool], "batch", "-", "--json", *(["--output", str(out)] if target else [])],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             preexec_fn=default_interrupts)
        p.stdin.write(SMALL[tool])
        p.stdin.flush()
        if target is None:
            first = p.stdout.readline()  # answered while the input is open
            assert json.loads(first)["line"] in (1, 2)
        else:
            # Once the new file beside out.txt is there, the batch reads (its interrupts caught just after).
            while len(list(tmp_path.iterdir())) < 2 and p.poll() is None:
                time.sleep(0.01)
            time.sleep(0.2)
        p.send_signal(sig)
        rest = p.stdout.read()
        assert p.wait(timeout=60) == 128 + sig
        name = signal.Signals(sig).name
        if target is None:
            assert len(json_lines(first + rest)) == len(SMALL[tool].splitlines()) - (tool == "vaporcalc")
            last = 4 if tool == "vaporcalc" else 3
            assert p.stderr.read().decode() == f"{tool} batch: interrupted by {name}: the results up to line {last} " \
                                               "are written\n"
        else:
            assert p.stderr.read().decode() == f"{tool} batch: interrupted by {name}: {out} is left as it was\n"
            assert out.read_bytes() == b"before\n" and sorted(f.name for f in tmp_path.iterdir()) == ["out.txt"]
        p.stdin.close()


MILLION = 1_000_000


@pytest.fixture(scope="module")
def million(tmp_path_factory):
    """A batch of a million states and the output of its uninterrupted run, as CSV and as JSON Lines."""
    path = tmp_path_factory.mktemp("million") / "states.csv"
    with open(path, "w") as f:
        f.write("task,t,p_abs\n")
        # Cheap states (saturation pressure from temperature), a few thousand kinds, some refused.
        f.writelines(f"1,{(i * 37) % 800 + 0.5 * (i % 7)},\n" for i in range(MILLION))
    runs = {}
    for fmt in ("csv", "json"):
        p = subprocess.run([TOOLS["vaporcalc"], "batch", str(path), "--jobs", "2", *(["--json"] if fmt == "json" else [])],
                           capture_output=True, timeout=300)
        assert p.returncode == 1 and p.stdout.count(b"\n") == MILLION + (fmt == "csv")
        runs[fmt] = p.stdout
    return path, runs


@pytest.mark.parametrize("sig, fmt", [(signal.SIGINT, "csv"), (signal.SIGINT, "json"), (signal.SIGTERM, "csv")],
                         ids=["SIGINT-csv", "SIGINT-json", "SIGTERM-csv"])
def test_an_interrupted_million_line_batch_leaves_whole_lines_in_order(million, sig, fmt, tmp_path):
    path, runs = million
    reference = runs[fmt]
    # A random moment: once the output has reached a random part of its whole length.
    at = int(random.Random().uniform(0.02, 0.7) * len(reference))
    out = tmp_path / "out"
    with open(out, "wb") as f:
        p = subprocess.Popen([TOOLS["vaporcalc"], "batch", str(path), "--jobs", "2",
                              *(["--json"] if fmt == "json" else [])], stdout=f, stderr=subprocess.PIPE,
                             preexec_fn=default_interrupts)
        while out.stat().st_size < at and p.poll() is None:
            time.sleep(0.001)
        p.send_signal(sig)
        assert p.wait(timeout=120) == 128 + sig, f"interrupted after {at} bytes"
    written = out.read_bytes()
    assert written.endswith(b"\n"), f"a torn last line, interrupted after {at} bytes"
    # Whole lines, in order, each the line of the uninterrupted run.
    assert at <= len(written) < len(reference) and reference.startswith(written), f"interrupted after {at} bytes"
    last = written[written.rfind(b"\n", 0, len(written) - 1) + 1:]
    last = json.loads(last)["line"] if fmt == "json" else int(last.split(b",")[0])
    name = signal.Signals(sig).name
    assert p.stderr.read().decode() == f"vaporcalc batch: interrupted by {name}: the results up to line {last} are " \
                                       "written\n"
