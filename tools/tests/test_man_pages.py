"""The man pages as man shows them: every option of every subcommand as a tagged paragraph."""

import os
import pathlib
import re
import subprocess

import pytest

TOOLS = {"vaporcalc": os.environ["VAPORCALC_TOOL"], "threadkit": os.environ["THREADKIT_TOOL"]}
PAGES = pathlib.Path(os.environ["ALLE_MAN_DIR"])


def help_text(tool, *args):
    return subprocess.run([TOOLS[tool], *args, "--help"], capture_output=True, text=True, check=True).stdout


def subcommands(tool):
    block = help_text(tool).split("Subcommands:\n", 1)[1].split("\n\n", 1)[0]
    return [line.split()[0] for line in block.splitlines() if line.strip()]


def options(tool, sub):
    """(name, first words of the text) of each option and positional in the subcommand's help."""
    found = []
    blocks = re.findall(r"^(?:Positionals|Options):\n((?:.+\n)*)", help_text(tool, sub), re.M)
    for item in re.findall(r"^  [-\w].*(?:\n {20,}.*)*", "".join(blocks), re.M):
        name, _, text = item.strip().partition("  ")  # the name and its argument, 2 blanks, the text
        if not name.startswith("-h,--help"):
            found.append((name.split()[0], " ".join(text.split()[:3])))
    return found


def rendered(tool):
    """The page as man lays it out on 80 columns, by section."""
    # groff is not ours: under the sanitizer build the host suites preload
    # its runtime, which an uninstrumented troff must not get.
    env = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
    page = subprocess.run(["groff", "-k", "-man", "-Tutf8", "-P-cbou", str(PAGES / f"{tool}.1")],
                          capture_output=True, text=True, check=True, env=env).stdout
    sections, current = {}, None
    for line in page.splitlines():
        if re.match(r"^[A-Z][A-Z-]*$", line):
            current = sections.setdefault(line, [])
        elif current is not None:
            current.append(line)
    return sections


@pytest.mark.parametrize("tool", TOOLS)
def test_every_option_is_a_tagged_paragraph(tool):
    sections = rendered(tool)
    subs = subcommands(tool)
    assert len(subs) >= 4 and all(s.upper() in sections for s in subs)
    for sub in subs:
        lines = sections[sub.upper()]
        opts = options(tool, sub)
        assert opts, sub
        for name, words in opts:
            # The tag at the paragraph indent, its text at the tag's indent
            # further in: on the tag's line when the tag is short, else below.
            tags = [i for i, line in enumerate(lines) if re.match(rf"^ {{7}}{re.escape(name)}( |$)", line)]
            assert len(tags) == 1, f"{tool} {sub} {name}: {tags}"
            i = tags[0]
            if re.match(r"^ {14}\S", lines[i + 1]):
                text, rest = lines[i + 1], i + 2
            else:  # a tag shorter than the indent: the text beside it
                assert re.match(r"^ {7}\S{1,6} +\S", lines[i]) and lines[i][13] == " ", f"{tool} {sub} {name}"
                text, rest = lines[i][14:], i + 1
            paragraph = " ".join(text.split())
            for line in lines[rest:]:
                if not line.strip():
                    break
                paragraph += " " + " ".join(line.split())
            assert " ".join(paragraph.replace("\u2010 ", "").split()).startswith(words) or words in paragraph, \
                f"{tool} {sub} {name}: {paragraph!r} lacks {words!r}"
        # No line of the page is a raw help line (an option with its text on one line at another indent).
        for line in lines:
            assert not re.match(r"^\s*--[\w-]+.* {3,}\S", line) or re.match(r"^ {7}--", line), line


def test_explanations_after_the_options_are_on_the_page():
    sections = rendered("threadkit")
    select = "\n".join(sections["SELECT"])
    assert "Methods:" in select and "load case 2: r2 from --f2 with --k2, --z2;" in select
    assert "mm\u00b2" in select  # UTF-8 as UTF-8
    assert "tool-c     diameter C narrower than the chord." in "\n".join(sections["CHECK"])
    for tool in TOOLS:
        assert max(len(line) for lines in rendered(tool).values() for line in lines) <= 80, tool
