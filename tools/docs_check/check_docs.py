#!/usr/bin/env python3
"""Runs every example of README.md and docs/*.md and checks every link.

The conventions a page follows are described at the top of
docs/development.md ("How the pages are tested"); in short, by the info
string of each fenced block:

  console    shell session: each "$ " line (continued by a trailing "\\", "|"
             or "&&") is
             run with bash from the source tree, "build/release/" standing
             for the build under test; the lines up to the next "$ " line
             are what it prints (standard output and error), a line "..."
             standing for any number of lines
  pycon      Python session (">>> "), run by doctest with ELLIPSIS; the
             sessions of one page are one session, in page order
  python     a whole program, run with the bindings of the build
  c          a whole C11 program (with main), compiled against both
             headers and libraries and run; without main, a translation unit
             compiled after both headers
  c windows  the same for Windows: compiled and run by the Windows build
             (--windows), skipped here
  output     what the program block just before prints (standard output)
  sh         commands the build scripts and CI run themselves: each
             "./build.sh NAME" must be a command, each "--preset NAME" a preset
  vba        VBA: each Type must have the layout of the record it names,
             each Declare must name an entry point
  pascal     Delphi: each packed record must have the layout of the record it
             names, each external must name an entry point
  cmake, text  shown only

Every link to a file must resolve, and a link to a heading (#anchor) must
name a heading of its page. The user pages are installed (README.md, LICENSE,
docs/*.md but docs/development.md): they link only to each other. Ends with "N passed, N failed".
"""

import argparse
import ctypes
import difflib
import doctest
import os
import pathlib
import re
import shlex
import subprocess
import sys
import tempfile

ENTRY_POINTS = {"VAPORCALC", "B_ISEX1", "B_CP1", "GEWDATEN", "GEWWAHL", "GEWKONTROLLE"}
RECORDS = {"STEAM_REC": "vaporcalc", "ISEX_REC": "vaporcalc", "CP_REC": "vaporcalc",
           "THREAD_REC": "threadkit", "SELECT_REC": "threadkit", "CHECK_REC": "threadkit"}
KINDS = {"console", "pycon", "python", "c", "output", "sh", "vba", "pascal", "cmake", "text"}
TIMEOUT = 300
# The one page that is not installed (cmake/install.cmake).
DEVELOPMENT = "docs/development.md"


class Block:
    def __init__(self, page, line, info, text):
        self.page, self.line, self.text = page, line, text
        words = info.split()
        self.kind = words[0] if words else ""
        self.attrs = set(words[1:])

    def where(self):
        return f"{self.page}:{self.line}"


def read_page(path, root):
    """The fenced blocks of a page and its text outside them."""
    blocks, prose = [], []
    fence = None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        m = re.match(r"^(\s*)(`{3,})(.*)$", line)
        if fence is None:
            if m:
                fence = (m.group(2), number, m.group(3).strip(), [], len(m.group(1)))
            else:
                prose.append((number, line))
        elif m and m.group(2).startswith(fence[0]) and not m.group(3).strip():
            blocks.append(Block(str(path.relative_to(root)), fence[1], fence[2], "\n".join(fence[3])))
            fence = None
        else:
            fence[3].append(line[fence[4]:] if line[:fence[4]].isspace() else line)
    if fence is not None:
        blocks.append(Block(str(path.relative_to(root)), fence[1], "unclosed", ""))
    return blocks, prose


def slug(heading):
    """The anchor a heading gets (the rule of the common Markdown hosts)."""
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower().replace("`", ""))
    return text.replace(" ", "-")


def anchors(path):
    seen, out = {}, set()
    _, prose = read_page(path, path.parent)
    for _, line in prose:
        m = re.match(r"^#{1,6}\s+(.*?)\s*#*\s*$", line)
        if m:
            s = slug(m.group(1))
            n = seen.get(s, 0)
            seen[s] = n + 1
            out.add(s if n == 0 else f"{s}-{n}")
    return out


def match_lines(expected, actual):
    """True when actual matches expected, a line '...' matching any lines.
    Blanks at the end of a line are not compared: a page does not show them."""
    expected = [line.rstrip() for line in expected]
    actual = [line.rstrip() for line in actual]
    def go(i, j):
        if i == len(expected):
            return j == len(actual)
        if expected[i].strip() == "...":
            return any(go(i + 1, k) for k in range(j, len(actual) + 1))
        return j < len(actual) and expected[i] == actual[j] and go(i + 1, j + 1)
    return go(0, 0)


def diff(expected, actual):
    return "\n".join(difflib.unified_diff(expected, actual, "page", "printed", lineterm=""))


class Checker:
    def __init__(self, args):
        self.root = pathlib.Path(args.source).resolve()
        self.binary = pathlib.Path(args.binary).resolve() if args.binary else None
        self.args = args
        self.passed = 0
        self.failed = 0
        self.skipped = 0
        self.tmp = pathlib.Path(tempfile.mkdtemp(prefix="docs_check_"))
        self.pycon_globals = {}
        self.env = dict(os.environ)
        self.env["PYTHONPATH"] = os.pathsep.join(
            [str(self.root / "python")] + ([self.env["PYTHONPATH"]] if self.env.get("PYTHONPATH") else []))
        # "python3" in a command is the interpreter of this check (the one
        # with the Debian packages the bindings' examples use).
        self.env["PATH"] = os.path.dirname(sys.executable) + os.pathsep + self.env.get("PATH", "")
        # The compilers are no host of the libraries: no sanitizer preloaded.
        self.compile_env = {k: v for k, v in self.env.items() if k != "LD_PRELOAD"}

    def result(self, block, ok, what, detail=""):
        if ok is None:
            self.skipped += 1
            print(f"skip {block.where()} {what}")
        elif ok:
            self.passed += 1
            print(f"ok   {block.where()} {what}")
        else:
            self.failed += 1
            print(f"FAIL {block.where()} {what}")
            if detail:
                print("  " + detail.replace("\n", "\n  "))

    # console --------------------------------------------------------------
    def console(self, block):
        commands = []
        lines = block.text.split("\n")
        i = 0
        while i < len(lines):
            line = lines[i]
            if not line.startswith("$ "):
                if commands:
                    commands[-1][2].append(line)
                elif line.strip():
                    self.result(block, False, "console block: text before the first command")
                i += 1
                continue
            command, start = line[2:], i
            while re.search(r"(\\|\||&&)$", command) and i + 1 < len(lines):
                i += 1
                command = (command[:-1] if command.endswith("\\") else command) + " " + lines[i].strip()
            commands.append((start, command, []))
            i += 1
        for start, command, expected in commands:
            while expected and not expected[-1].strip():
                expected.pop()
            run = command
            if self.binary:
                run = command.replace("build/release/", str(self.binary) + "/")
            p = subprocess.run(["bash", "-c", run], cwd=self.root, env=self.env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, timeout=TIMEOUT)
            actual = p.stdout.decode("utf-8", "replace").rstrip("\n").split("\n")
            if actual == [""]:
                actual = []
            ok = match_lines(expected, actual)
            self.result(Block(block.page, block.line + 1 + start, "", ""), ok, "$ " + command[:70],
                        "" if ok else diff(expected, actual))

    # pycon ----------------------------------------------------------------
    def pycon(self, block):
        if str(self.root / "python") not in sys.path:
            sys.path.insert(0, str(self.root / "python"))
        globs = self.pycon_globals.setdefault(block.page, {})
        test = doctest.DocTestParser().get_doctest(block.text, globs, block.where(), block.page, block.line)
        out = []
        runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
        runner.run(test, out=out.append, clear_globs=False)
        globs.update(test.globs)  # the DocTest ran on a copy
        ok = runner.failures == 0 and runner.tries > 0
        self.result(block, ok, f"Python session ({runner.tries} examples)", "".join(out))

    # programs -------------------------------------------------------------
    def compare_output(self, block, expected, p, what):
        if p.returncode != 0:
            self.result(block, False, what, f"exit code {p.returncode}\n{p.stdout}{p.stderr}")
        elif expected is None:
            self.result(block, True, what)
        else:
            want = expected.text.split("\n")
            got = p.stdout.rstrip("\n").split("\n")
            ok = match_lines(want, got)
            self.result(block, ok, what, "" if ok else diff(want, got))

    def python(self, block, expected):
        script = self.tmp / f"example_{block.line}.py"
        script.write_text(block.text + "\n", encoding="utf-8")
        p = subprocess.run([sys.executable, str(script)], cwd=self.root, env=self.env, capture_output=True,
                           text=True, timeout=TIMEOUT)
        self.compare_output(block, expected, p, "Python program")

    def c(self, block, expected):
        windows = "windows" in block.attrs
        if windows != self.args.windows:
            self.result(block, None, "C example of the other platform")
            return
        includes = [f"-I{self.root}/AlleGlobalRoutinen/{lib}/include" for lib in ("VAPORCALC", "THREADKIT")]
        cc = shlex.split(self.args.cc) + shlex.split(self.args.cflags or "")
        flags = ["-std=c11", "-Wall", "-Wextra", "-Werror"] + includes
        source = self.tmp / f"{pathlib.Path(block.page).stem}_{block.line}.c"
        if not re.search(r"\bmain\s*\(", block.text):
            head = "#include <windows.h>\n" if windows else ""
            source.write_text(head + '#include <stdint.h>\n#include "vaporcalc.h"\n#include "threadkit.h"\n'
                              f'#line 1 "{block.where()}"\n' + block.text + "\n")
            p = subprocess.run(cc + flags + ["-c", str(source), "-o", str(source.with_suffix(".o"))],
                               env=self.compile_env, capture_output=True, text=True, timeout=TIMEOUT)
            self.result(block, p.returncode == 0, "C declarations compile", p.stderr)
            return
        source.write_text(f'#line {block.line + 1} "{block.page}"\n' + block.text + "\n")
        exe = source.with_suffix(".exe")
        libs = [pathlib.Path(self.args.vaporcalc), pathlib.Path(self.args.threadkit)]
        if windows:
            link = [str(lib) for lib in libs]
        else:
            link = [str(lib) for lib in libs] + [f"-Wl,-rpath,{lib.parent}" for lib in libs]
        p = subprocess.run(cc + flags + [str(source), "-o", str(exe)] + link, env=self.compile_env,
                           capture_output=True, text=True, timeout=TIMEOUT)
        if p.returncode != 0:
            self.result(block, False, "C program compiles", p.stderr)
            return
        run = [str(exe)]
        cwd = self.tmp
        if windows:
            run = shlex.split(self.args.emulator) + run
            cwd = self.args.dll_dir
        p = subprocess.run(run, cwd=cwd, env=self.env, capture_output=True, text=True, timeout=TIMEOUT)
        self.compare_output(block, expected, p, "C program")

    # shown blocks that name things ----------------------------------------
    def sh(self, block):
        presets = set(re.findall(r'"name"\s*:\s*"([^"]+)"', (self.root / "CMakePresets.json").read_text()))
        bad = [c for c in re.findall(r"\./build\.sh\s+(\w+)", block.text)
               if not os.access(self.root / "scripts" / f"{c}.sh", os.X_OK)]
        bad += [f"--preset {p}" for p in re.findall(r"--preset[ =](\S+)", block.text) if p not in presets]
        self.result(block, not bad, "build commands and presets exist", ", ".join(bad))

    def record_layout(self, block, name, fields):
        """fields: (field name, offset, size) in order; compared with the bindings' record."""
        if name not in RECORDS:
            self.result(block, False, f"record {name}", "no such record")
            return
        if str(self.root / "python") not in sys.path:
            sys.path.insert(0, str(self.root / "python"))
        record = getattr(__import__(RECORDS[name]), name)
        problems = []
        for field, offset, size in fields:
            ours = getattr(record, field, None)
            if ours is None:
                problems.append(f"{field}: no such field")
            elif (ours.offset, ours.size) != (offset, size):
                problems.append(f"{field}: offset {offset} size {size}, the record has {ours.offset}, {ours.size}")
        end = fields[-1][1] + fields[-1][2] if fields else 0
        if end != ctypes.sizeof(record):
            problems.append(f"{end} bytes, the record has {ctypes.sizeof(record)}")
        names = {f[0] for f in fields}
        missing = [f for f, *_ in record._fields_ if f not in names]
        if missing:
            problems.append("missing fields " + ", ".join(missing))
        self.result(block, not problems, f"layout of {name}", "\n".join(problems))

    def vba(self, block):
        sizes = {"double": 8, "long": 4, "single": 4, "integer": 2, "byte": 1}
        for m in re.finditer(r"^\s*(?:Private |Public )?Type (\w+)(.*?)^\s*End Type", block.text, re.M | re.S):
            fields, offset = [], 0
            for line in m.group(2).split("\n"):
                line = line.split("'")[0].strip()
                f = re.match(r"(\w+)(?:\(([^)]*)\))? As (\w+)$", line)
                if not f:
                    continue
                size = sizes[f.group(3).lower()]
                count = 1
                for dim in (f.group(2).split(",") if f.group(2) else []):
                    lo, hi = (int(v) for v in re.split(r"\s+To\s+", dim.strip()))
                    count *= hi - lo + 1
                offset = (offset + size - 1) // size * size  # VBA's natural alignment
                fields.append((f.group(1), offset, size * count))
                offset += size * count
            self.record_layout(block, m.group(1), fields)
        for m in re.finditer(r'Declare PtrSafe Function (\w+) Lib "(\w+)\.dll"(?: Alias "(\w+)")?', block.text):
            name = m.group(3) or m.group(1)
            self.result(block, name in ENTRY_POINTS, f"Declare {name}", "no such entry point")

    def pascal(self, block):
        sizes = {"double": 8, "integer": 4, "longint": 4, "single": 4, "byte": 1, "ansichar": 1}
        for m in re.finditer(r"^\s*(\w+)\s*=\s*packed record(.*?)^\s*end;", block.text, re.M | re.S | re.I):
            fields, offset = [], 0
            for line in m.group(2).split("\n"):
                line = line.split("//")[0].strip()
                f = re.match(r"(\w+)\s*:\s*(?:array\s*\[([^\]]*)\]\s*of\s*)?(\w+);$", line, re.I)
                if not f:
                    continue
                count = 1
                for dim in (f.group(2).split(",") if f.group(2) else []):
                    lo, hi = (int(v) for v in dim.split(".."))
                    count *= hi - lo + 1
                size = sizes[f.group(3).lower()] * count
                fields.append((f.group(1), offset, size))
                offset += size
            self.record_layout(block, m.group(1), fields)
        for m in re.finditer(r"external\s+'(\w+)\.dll'\s+name\s+'(\w+)'", block.text, re.I):
            self.result(block, m.group(2) in ENTRY_POINTS, f"external {m.group(2)}", "no such entry point")

    # links ----------------------------------------------------------------
    def links(self, path, prose):
        page = str(path.relative_to(self.root))
        for number, line in prose:
            for target in re.findall(r"\]\(([^)\s]+)\)", re.sub(r"`[^`]*`", "", line)):
                if re.match(r"^[a-z]+:", target):
                    continue  # not fetched: the checks run without a network
                file, _, anchor = target.partition("#")
                dest = (path.parent / file).resolve() if file else path
                where = Block(page, number, "", "")
                if not dest.exists():
                    self.result(where, False, f"link {target}", "no such file")
                elif page != DEVELOPMENT and not self.installed(dest):
                    self.result(where, False, f"link {target}",
                                "a user page is installed with README.md, LICENSE and docs/*.md but "
                                f"{DEVELOPMENT}: link only to those (name other files in code text)")
                elif anchor and dest.suffix == ".md" and anchor not in anchors(dest):
                    self.result(where, False, f"link {target}", f"no heading #{anchor} in {file or page}")
                else:
                    self.result(where, True, f"link {target}")

    def installed(self, dest):
        rel = dest.relative_to(self.root).as_posix() if dest.is_relative_to(self.root) else ""
        return rel in ("README.md", "LICENSE") or (re.fullmatch(r"docs/[^/]+\.md", rel) and rel != DEVELOPMENT)

    def page(self, path):
        blocks, prose = read_page(path, self.root)
        if not self.args.windows:
            self.links(path, prose)
        for i, block in enumerate(blocks):
            nxt = blocks[i + 1] if i + 1 < len(blocks) and blocks[i + 1].kind == "output" else None
            if block.kind not in KINDS:
                self.result(block, False, f"fenced block of kind '{block.kind}'",
                            "give every block one of: " + ", ".join(sorted(KINDS)))
            elif block.kind == "c":
                self.c(block, nxt)
            elif self.args.windows:
                continue
            elif block.kind == "output":
                prev = blocks[i - 1] if i else None
                if not prev or prev.kind not in ("c", "python"):
                    self.result(block, False, "output block after no program")
            elif block.kind in ("python",):
                self.python(block, nxt)
            elif hasattr(self, block.kind) and block.kind not in ("text", "cmake"):
                getattr(self, block.kind)(block)

    def run(self, pages):
        for path in pages:
            self.page(path)
        print(f"{self.passed} passed, {self.failed} failed" + (f", {self.skipped} skipped" if self.skipped else ""))
        return 1 if self.failed or not self.passed else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--source", required=True, help="source tree")
    ap.add_argument("--binary", help="build tree that build/release/ stands for")
    ap.add_argument("--cc", required=True, help="C compiler")
    ap.add_argument("--cflags", default="", help="further C flags (those of the build)")
    ap.add_argument("--vaporcalc", required=True, help="the library VAPORCALC to link (Windows: import library)")
    ap.add_argument("--threadkit", required=True, help="the library THREADKIT to link")
    ap.add_argument("--windows", action="store_true", help="run the 'c windows' examples only")
    ap.add_argument("--emulator", default="", help="runs a Windows program (Wine)")
    ap.add_argument("--dll-dir", default=".", help="where the Windows programs run (beside the DLLs)")
    ap.add_argument("pages", nargs="*", help="pages (default README.md and docs/*.md)")
    args = ap.parse_args()
    root = pathlib.Path(args.source).resolve()
    pages = [pathlib.Path(p).resolve() for p in args.pages] or [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    return Checker(args).run(pages)


if __name__ == "__main__":
    sys.exit(main())
